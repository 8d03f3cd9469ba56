// The column header of resultList: draws each group column's colour as a strip along the
// section's foot, the same colour its group has in sourceBox, and frames the marked group.
#pragma once

#include <QHeaderView>

namespace vexlo {

/// Column j + 1 shows group j (columns 0 and 1 are the number and the match: no colour).
class GroupHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit GroupHeader(QWidget* parent = nullptr);

    /// Height in pixels of the colour strip at the foot of a group's section.
    static constexpr int STRIP_HEIGHT = 4;

    /// Shows or hides the colour strips (hidden while highlighting is off).
    void setColoured(bool coloured);
    bool coloured() const { return coloured_; }
    /// The group (1-based) whose section is framed and striped in its strong shade; 0 for none.
    void setMarkedGroup(int group);
    int markedGroup() const { return markedGroup_; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    bool coloured_ = true;
    int markedGroup_ = 0;
};

} // namespace vexlo
