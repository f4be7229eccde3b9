#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "velmora/oa/jointmodeldocument.h"
#include "velmora/oa/oamodeldocument.h"

using namespace velmora;

// The joint model's document borrows the table's description: it reads the table's own lists,
// and lets go when the table's document goes.
TEST(JointModelDocument, BorrowsTheDescriptionWhileTheTableLives) {
  JointModelDocument doc;
  EXPECT_EQ(doc.description(), nullptr);
  auto table = std::make_unique<VexoTableDocument>();
  table->oa().blocks << QStringLiteral("reg:") << QStringLiteral("A[8]");
  doc.handOver(QStringLiteral("/d/a.tbl"), QStringLiteral("/d/a.fsm"), table.get());
  EXPECT_EQ(doc.tableFileName(), QStringLiteral("/d/a.tbl"));
  EXPECT_EQ(doc.fsmFile(), QStringLiteral("/d/a.fsm"));
  ASSERT_EQ(doc.description(), &table->oa());
  table->oa().blocks << QStringLiteral("B[8]");  // edited in place: seen at once
  EXPECT_EQ(doc.description()->blocks.size(), 3);
  table.reset();
  EXPECT_EQ(doc.description(), nullptr);
}

TEST(JointModelDocument, BusModeSignalsEachRealChange) {
  struct Case {
    const char* name;
    QList<bool> sets;
    int emitted;
    bool bus;
  } cases[] = {{"off again", {false}, 0, false},
               {"on twice", {true, true}, 1, true},
               {"on, off, on", {true, false, true}, 3, true}};
  for (const Case& c : cases) {
    JointModelDocument doc;
    QSignalSpy spy(&doc, &JointModelDocument::busModeChanged);
    for (bool b : c.sets) doc.setBusMode(b);
    EXPECT_EQ(spy.count(), c.emitted) << c.name;
    EXPECT_EQ(doc.busMode(), c.bus) << c.name;
  }
}

// The ОА model window's steps file: its caption names the ОА and the steps' file, and the file
// dialogs start beside the ОА file.
TEST(OaModelDocument, CaptionAndFolderFollowTheNames) {
  struct Case {
    const char *oa, *steps, *caption, *folder;
    int captions;  // captionChanged signals
  } cases[] = {
      {"/d/a.oa", nullptr, "/d/a.oa - моделирование ОА", "/d", 1},
      {"/d/a.oa", "/e/s.y", "/d/a.oa - s.y", "/d", 2},
      {"", "/e/s.y", " - s.y", "", 1},
      {"a.oa", nullptr, "a.oa - моделирование ОА", "", 1},
  };
  for (const Case& c : cases) {
    OaModelDocument doc;
    QSignalSpy captions(&doc, &OaModelDocument::captionChanged);
    doc.setOaName(QString::fromUtf8(c.oa));
    if (c.steps) doc.setFileName(QString::fromUtf8(c.steps));
    EXPECT_EQ(doc.caption(), QString::fromUtf8(c.caption)) << c.caption;
    EXPECT_EQ(doc.saveDir(), QString::fromUtf8(c.folder)) << c.caption;
    EXPECT_EQ(captions.count(), c.captions) << c.caption;
    EXPECT_EQ(captions.last().at(0).toString(), doc.caption()) << c.caption;
  }
}
