// The conversions as long commands in a real frame: one whose result would pass its bound says
// so and opens nothing, and one that is stopped opens nothing and changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>

#include "../editor/helpers.h"
#include "helpers.h"
#include "platform/guard.h"
#include "platform/longtask.h"

using namespace velmora;
using namespace tt;

namespace {

class LongConversions : public edtest::InFrame {
 public:
  using InFrame::frame;
  using InFrame::newEditor;
  using InFrame::newTable;
  int childCount() const { return children(); }
};
using Windows = LongConversions;

// `count` expressions (or equations), each multiplying out `groups` bracket groups.
QStringList bracketed(const char* format, int count, int groups) {
  QStringList t;
  for (int k = 0; k < count; ++k) {
    QString line = QString::fromUtf8(format).arg(k);
    for (int g = 1; g <= groups; ++g) line += QStringLiteral("*(x%1|X%1)").arg(g);
    t << line + QLatin1Char(';');
  }
  return t;
}

// Rows whose long condition is repeated in the equation of each of their many targets.
QList<TableRow> squareTable() {
  QString targets, condition = QStringLiteral("x1");
  for (int k = 1; k <= 100; ++k) targets += QStringLiteral("&s%1").arg(k);
  for (int k = 2; k <= 100; ++k) condition += QStringLiteral("&x%1").arg(k);
  QList<TableRow> rows;
  for (int r = 0; r < 60; ++r) rows << TableRow{QStringLiteral("s0"), QString(), condition, targets.mid(1)};
  return rows;
}

struct Command {
  const char* what;
  std::function<QWidget*(Windows&)> open;  // the window the command starts from
  std::function<void(QWidget*)> run;
};

void toSku(QWidget* w) { static_cast<TEditForm*>(w)->ToSkuClick(); }
void toTable(QWidget* w) { static_cast<TEditForm*>(w)->ToTblClick(); }
void skuOfTable(QWidget* w) { static_cast<TVexoTableForm*>(w)->SkuClick(); }

std::function<QWidget*(Windows&)> editor(int kind, QStringList text) {
  return [kind, text](Windows& f) -> QWidget* {
    TEditForm* e = f.newEditor(kind);
    e->setLines(text);
    return e;
  };
}
std::function<QWidget*(Windows&)> table(QList<TableRow> rows) {
  return [rows](Windows& f) -> QWidget* { return f.newTable(rows); };
}

}  // namespace

TEST_F(LongConversions, AResultOverItsBoundIsRefusedBeforeAnyWindowOpens) {
  struct Case {
    Command command;
    QString message;
  };
  const Case cases[] = {
      {{"РВАС -> СКУ", editor(0, bracketed("sa%1(y1)=s0", 200, 8)), toSku}, TRvasSku::tooLargeText()},
      {{"РВАС -> таблица", editor(0, bracketed("sa%1(y1)=s0", 200, 8)), toTable}, TRvasSku::tooLargeText()},
      {{"СКУ -> таблица",
        editor(1, QStringList{"sku:"} + bracketed("s%1=s0", 100, 10) + QStringList{"svf:", "y1=s1;"}),
        toTable},
       TSkuTbl::tooLargeText(1)},
      {{"таблица -> СКУ", table(squareTable()), skuOfTable},
       QStringLiteral("Таблица дает слишком большой текст СКУ")},
  };
  for (const Case& c : cases) {
    QWidget* source = c.command.open(*this);
    const int before = childCount();
    dlg::Script s;
    EXPECT_FALSE(guard::run(nullptr, [&] { c.command.run(source); })) << c.command.what;
    ASSERT_EQ(s.shown.size(), 1) << c.command.what;
    EXPECT_EQ(s.shown[0].text, c.message) << c.command.what;
    EXPECT_LE(s.shown[0].text.size(), 200);
    EXPECT_EQ(childCount(), before) << c.command.what;
  }
}

TEST_F(LongConversions, AStoppedConversionOpensNothingAndChangesNothing) {
  longtask::setDialogDelay(0);
  QStringList rvas, sku{"sku:"};
  for (int k = 0; k < 40000; ++k) {
    rvas << QStringLiteral("sa%1(y%2)=s0*x1*{x2|X3*x4}*(x5|x6)*x7;").arg(k).arg(k % 9);
    sku << QStringLiteral("s%1=s%2*x1|s%3*(x2|X3);").arg(k + 1).arg(k).arg(k / 2);
  }
  sku << "svf:"
      << "y1=s1|s2;";
  QList<TableRow> rows;
  for (int k = 0; k < 200000; ++k) rows << R("s0", "y1", "x1&X2", "s1");
  const Command commands[] = {
      {"РВАС -> СКУ", editor(0, rvas), toSku},
      {"РВАС -> таблица", editor(0, rvas), toTable},
      {"СКУ -> таблица", editor(1, sku), toTable},
      {"таблица -> СКУ", table(rows), skuOfTable},
  };
  for (const Command& c : commands) {
    QWidget* source = c.open(*this);
    auto* ed = qobject_cast<TEditForm*>(source);
    auto* tb = qobject_cast<TVexoTableForm*>(source);
    const QStringList text = ed ? ed->lines() : QStringList();
    const bool modified = ed ? ed->isModified() : tb->document()->isModified();
    const int before = childCount();
    // "Прервать" is pressed as soon as the progress dialog shows.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("longtaskDialog") && w->isVisible())
          if (auto* stop = w->findChild<QPushButton*>(QStringLiteral("longtaskStop"));
              stop && stop->isEnabled())
            stop->click();
    });
    press.start(1);
    dlg::Script s;
    c.run(source);
    press.stop();
    EXPECT_TRUE(s.shown.isEmpty()) << c.what;
    EXPECT_EQ(childCount(), before) << c.what;
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith(QStringLiteral("Прервано: "))) << c.what;
    if (ed) {
      EXPECT_EQ(ed->lines(), text) << c.what;
      EXPECT_EQ(ed->isModified(), modified) << c.what;
      EXPECT_EQ(ed->errorList()->count(), 0) << c.what;
    } else {
      EXPECT_EQ(tb->document()->isModified(), modified) << c.what;
    }
  }
  longtask::setDialogDelay(500);
}
