#pragma once

#include "text/textcompare.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tolvaren {

// "Compare": two texts side by side, line against line, the added, deleted and modified
// lines coloured, with the statistics below and jumps to the next or previous difference.
// Lines are compared exactly (case and blanks included) through their hashes.
class TfrmCompareZarn : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCompareZarn(QWidget *parent = nullptr);

    QString _sourceCode1;
    QString _sourceCode2;
    QString _sourceName1;
    QString _sourceName2;

    void LoadLeftText();
    void LoadRightText();
    void Compare(); // "&Comparar"
    void NextDifference();
    void PreviousDifference();
    bool hasResult() const { return m_diff.Count() > 0; }
    TChangeKind rowKind(int row) const;
    const TDiff &diff() const { return m_diff; }
    // The text of a statistics panel (0 to 3: matches, modifies, adds, deletes).
    QString statistic(int panel) const;

    QLabel *lblSource = nullptr;
    QLabel *lblTarget = nullptr;
    QTableWidget *ResultGrid = nullptr;
    QList<QLabel *> StatusBar; // 7 panels: 3 legends, 4 statistics
    QPushButton *btnComparar = nullptr;
    QPushButton *btnProxima = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearSides(bool left);
    void fillSide(bool left);
    void paintRows();
    void fitColumns();
    void selectRow(int row, bool scrollUp);

    QStringList m_source1;
    QStringList m_source2;
    TDiff m_diff;
    bool m_shown = false;
};

} // namespace tolvaren
