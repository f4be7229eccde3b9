#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>

#include "velmora/documents/formats/tabledocument.h"

using namespace velmora;

// The table's document tells its observers of each real change once, and of nothing else.

namespace {

using Role = VexoTableDocument::LockRole;

struct Counts {
  int fileName = 0, oaFileName = 0, modified = 0, oaModified = 0, compiled = 0, applied = 0, lock = 0;
  bool operator==(const Counts& o) const {
    return fileName == o.fileName && oaFileName == o.oaFileName && modified == o.modified &&
           oaModified == o.oaModified && compiled == o.compiled && applied == o.applied && lock == o.lock;
  }
};

struct Spies {
  explicit Spies(VexoTableDocument* d)
      : fileName(d, &VexoTableDocument::fileNameChanged),
        oaFileName(d, &VexoTableDocument::oaFileNameChanged),
        modified(d, &VexoTableDocument::modifiedChanged),
        oaModified(d, &VexoTableDocument::oaModifiedChanged),
        compiled(d, &VexoTableDocument::compiledChanged),
        applied(d, &VexoTableDocument::descriptionApplied),
        lock(d, &VexoTableDocument::lockChanged) {}
  Counts counts() const {
    return {int(fileName.count()), int(oaFileName.count()), int(modified.count()), int(oaModified.count()),
            int(compiled.count()), int(applied.count()),    int(lock.count())};
  }
  QSignalSpy fileName, oaFileName, modified, oaModified, compiled, applied, lock;
};

TEST(TableDocument, EachRealChangeSignalsOnce) {
  struct Case {
    const char* name;
    std::function<void(VexoTableDocument&)> act;
    Counts expected;
  };
  const Case cases[] = {
      {"the same name again", [](VexoTableDocument& d) { d.setFileName(VexoTableDocument::untitled()); }, {}},
      {"a new name, twice",
       [](VexoTableDocument& d) {
         d.setFileName("a.tbl");
         d.setFileName("a.tbl");
       },
       {1, 0, 0, 0, 0, 0, 0}},
      {"the ОА file renamed", [](VexoTableDocument& d) { d.setOaFileName("a.oa"); }, {0, 1, 0, 0, 0, 0, 0}},
      {"not modified again", [](VexoTableDocument& d) { d.setModified(false); }, {}},
      {"modified, twice, then saved",
       [](VexoTableDocument& d) {
         d.setModified(true);
         d.setModified(true);
         d.setModified(false);
       },
       {0, 0, 2, 0, 0, 0, 0}},
      {"compiled, then edited",
       [](VexoTableDocument& d) {
         d.setCompiled(true);
         d.setCompiled(true);
         d.setCompiled(false);
       },
       {0, 0, 0, 0, 2, 0, 0}},
      {"the designer applies twice",
       [](VexoTableDocument& d) {
         d.applyDescription();
         d.applyDescription();
       },
       {0, 0, 0, 1, 0, 2, 0}},
      {"the coding is no signal", [](VexoTableDocument& d) { d.setSignalCoding(1); }, {}},
  };
  for (const Case& c : cases) {
    VexoTableDocument doc;
    Spies spies(&doc);
    c.act(doc);
    EXPECT_TRUE(spies.counts() == c.expected) << c.name;
  }
  VexoTableDocument doc;
  doc.applyDescription();
  EXPECT_TRUE(doc.oaPresent() && doc.isOaModified());
}

// The locks name who works on the description; the open flags and the grid's hint follow them.
TEST(TableDocument, LocksSayWhoWorksOnTheDescription) {
  struct Case {
    const char* name;
    std::function<void(VexoTableDocument&, QObject*, QObject*)> act;  // two holders
    int changes;
    bool designer, model;
    QString hint;
  };
  const QString edit = VexoTableDocument::oaEditHint(), joint = VexoTableDocument::jointModelHint();
  const Case cases[] = {
      {"a designer", [](VexoTableDocument& d, QObject* a, QObject*) { d.lock(a, Role::Designer); }, 1, true,
       false, edit},
      {"locked twice",
       [](VexoTableDocument& d, QObject* a, QObject*) {
         d.lock(a, Role::Designer);
         d.lock(a, Role::Designer);
       },
       1, true, false, edit},
      {"a model window and the joint model, which locked last",
       [](VexoTableDocument& d, QObject* a, QObject* b) {
         d.lock(a, Role::Model);
         d.lock(b, Role::JointModel);
       },
       2, false, true, joint},
      {"the designer locks again after the joint model",
       [](VexoTableDocument& d, QObject* a, QObject* b) {
         d.lock(a, Role::Designer);
         d.lock(b, Role::JointModel);
         d.lock(a, Role::Designer);
       },
       3, true, false, edit},
      {"a window without a lock lets go",
       [](VexoTableDocument& d, QObject* a, QObject* b) {
         d.lock(a, Role::Designer);
         d.unlock(b);
       },
       1, true, false, edit},
      {"the designer closes",
       [](VexoTableDocument& d, QObject* a, QObject*) {
         d.lock(a, Role::Designer);
         d.unlock(a);
         d.unlock(a);
       },
       2, false, false, QString()},
  };
  for (const Case& c : cases) {
    VexoTableDocument doc;
    QObject a, b;
    QSignalSpy lock(&doc, &VexoTableDocument::lockChanged);
    c.act(doc, &a, &b);
    EXPECT_EQ(lock.count(), c.changes) << c.name;
    EXPECT_EQ(doc.designerOpen(), c.designer) << c.name;
    EXPECT_EQ(doc.modelOpen(), c.model) << c.name;
    EXPECT_EQ(doc.lockHint(), c.hint) << c.name;
  }
  // A window that goes without letting go frees the table all the same.
  VexoTableDocument doc;
  auto holder = std::make_unique<QObject>();
  doc.lock(holder.get(), Role::Model);
  QSignalSpy lock(&doc, &VexoTableDocument::lockChanged);
  holder.reset();
  EXPECT_EQ(lock.count(), 1);
  EXPECT_FALSE(doc.isLocked());
}

}  // namespace
