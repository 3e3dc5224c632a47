// The report view: the rich text the core renders shown with its colours, strike-through,
// bold, fonts and sizes; the 显示多彩文本 switch and the scheme tabs through the window.

#include "UiTestSupport.h"
#include "app/HistoryImport.h"
#include "app/SchemeHandlers.h"
#include "schemes/ReportText.h"
#include "ui/report/RtfDocument.h"
#include "ui/workers/SchemeEvaluationJob.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// The character format at the first occurrence of `text`.
QTextCharFormat formatOf(QTextDocument& document, const QString& text) {
    // Takes the first match and ends the whole run with qFatal if there is none, so a missing
    // string cannot pass with a default format.
    QTextCursor found = document.find(text);
    if (found.isNull())
        qFatal("text not in the document: %s", qPrintable(text));
    QTextCursor at(&document);
    // QTextCursor::charFormat gives the format of the character before the cursor. Moving one past
    // the match start therefore reads the match's first character.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// Returns true when every fragment's foreground is pure black. A document with no fragments also
// returns true.
bool allBlack(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() != QColor(0, 0, 0))
                return false;
    return true;
}

} // namespace

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    void coloursStrikeBoldFontsAndSizes() {
        // #n selects a report colour and \par breaks the line. The expected plain text shows every
        // marker and control word removed.
        const std::string text = "#7方案1：#1第[#2001-003#1]\\par#1开奖\\strike#25\\strike0#1 "
                                 "\\par#7\\f1\\b\\fs26购彩有风险\\b0\\f0\\fs18#1 末尾";
        QTextDocument document;
        renderRtf(RenderReport(text, true), document);
        QCOMPARE(document.toPlainText(),
                 QStringLiteral("方案1：第[001-003]\n开奖5 \n购彩有风险 末尾"));
        QCOMPARE(formatOf(document, QStringLiteral("方案1")).foreground().color(),
                 QColor(255, 0, 0));
        QCOMPARE(formatOf(document, QStringLiteral("001")).foreground().color(), QColor(128, 0, 0));
        const QTextCharFormat struck = formatOf(document, QStringLiteral("5"));
        QVERIFY(struck.fontStrikeOut());
        QVERIFY(!formatOf(document, QStringLiteral("开奖")).fontStrikeOut());
        const QTextCharFormat warning = formatOf(document, QStringLiteral("购彩有风险"));
        QVERIFY(warning.fontWeight() >= QFont::Bold);
        // RTF \fs counts half-points, so \fs26 gives 13 points and \fs18 in the tail gives 9.
        QCOMPARE(warning.fontPointSize(), 13.0);
        QCOMPARE(warning.fontFamilies().toStringList().value(0),
                 QStringLiteral("Noto Serif CJK SC"));
        const QTextCharFormat plain = formatOf(document, QStringLiteral("末尾"));
        QCOMPARE(plain.fontPointSize(), 9.0);
        QVERIFY(plain.fontWeight() < QFont::Bold);

        // The same text rendered into the same document with colours off must leave no coloured
        // fragment.
        renderRtf(RenderReport(text, false), document);
        QVERIFY(allBlack(document));
    }

    void oddRichTextDoesNotBreakTheView() {
        QTextDocument document;
        // Each malformed input only has to render without ending the run. The one document is
        // reused for all of them.
        for (const char* rtf : {"", "{", "}}}", "\\", "\\'", "\\'zz", "{\\rtf1 a\\cf99 b}",
                                "{\\*\\unknown skipped}shown", "\\fs-5 x", "\\fs999999999999 y"}) {
            renderRtf(rtf, document);
        }
        // Rendering replaces the document's earlier content. The {\* ...} group is dropped and the
        // text after it kept.
        renderRtf("{\\*\\unknown skipped}shown", document);
        QCOMPARE(document.toPlainText(), QStringLiteral("shown"));
    }

    void reportColoursSwitchAndTabs() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        AppState& state = fixture.state();
        QVERIFY(ImportHistory(state, SAMPLE_HISTORY).ok());
        FormulaTable formulas = SampleFormulas(12);
        // Nine schemes are built from twelve sample formulas over the sample history. The report
        // fills later, so it is polled with QTRY.
        RebuildSchemesAfterSearch(state, formulas, 9);
        state.formulaTable = formulas;
        fixture.window().requestSchemeEvaluation();
        auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
        QTRY_VERIFY(report->toPlainText().contains(QStringLiteral("统计")));
        QVERIFY(!allBlack(*report->document()));
        // Scrolled to the end.
        QCOMPARE(report->verticalScrollBar()->value(), report->verticalScrollBar()->maximum());
        // The bets of the scheme's open prediction fill the panel.
        QTRY_VERIFY(!fixture.control<QWidget>(QStringLiteral("编辑框_单式投注号码"))
                         ->property("plainText")
                         .toString()
                         .isEmpty());

        // The first click unchecks 显示多彩文本 and the report is redrawn all black; the second click
        // brings the colours back.
        QTest::mouseClick(fixture.control<QCheckBox>(QStringLiteral("选择框_显示多彩文本")),
                          Qt::LeftButton);
        QVERIFY(allBlack(*report->document()));
        QTest::mouseClick(fixture.control<QCheckBox>(QStringLiteral("选择框_显示多彩文本")),
                          Qt::LeftButton);
        QVERIFY(!allBlack(*report->document()));

        auto* tabs = fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"));
        const QString firstScheme = report->toPlainText();
        // Tab 0 is the overview. The report was showing tab 1, the start-up selection.
        tabs->setCurrentIndex(0);
        // The overview has one line per scheme.
        for (int n = 1; n <= 9; ++n)
            QVERIFY2(report->toPlainText().contains(QStringLiteral("方案") + QString::number(n)),
                     qPrintable(QString::number(n)));
        // Scheme 3 predicts with another formula: its own chases and statistics.
        tabs->setCurrentIndex(3);
        QVERIFY(report->toPlainText().contains(QStringLiteral("统计")));
        QVERIFY(report->toPlainText() != firstScheme);
    }
};

QTEST_MAIN(ReportViewTest)
#include "ReportViewTest.moc"
