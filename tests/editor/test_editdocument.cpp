#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "velmora/documents/formats/editdocument.h"

using namespace velmora;

// The РВАС/СКУ editor's document: the language decides the filter, the extension and the name
// the close question uses; content allows the commands; each real change is one signal.

TEST(EditDocument, LanguageAndNameDecideWhatSaveAndCloseUse) {
  struct Case {
    int kind;
    const char* file;
    const char *filter, *ext, *closeName;
  };
  const Case cases[] = {
      {0, nullptr, "Файл РВАС (*.rvs)|*.rvs|Все файлы|*.*", "rvs", "Untitled РВАС"},
      {1, nullptr, "Файл СКУ (*.sku)|*.sku|Все файлы|*.*", "sku", "Untitled СКУ"},
      {2, nullptr, "Файл РВАС (*.rvs)|*.rvs|Все файлы|*.*", "rvs", "Untitled РВАС"},
      {1, "/d/a.sku", "Файл СКУ (*.sku)|*.sku|Все файлы|*.*", "sku", "/d/a.sku"},
  };
  for (const Case& c : cases) {
    EditDocument doc;
    doc.setKind(c.kind);
    if (c.file) doc.setFileName(QString::fromUtf8(c.file));
    EXPECT_EQ(doc.saveFilter(), QString::fromUtf8(c.filter)) << c.kind;
    EXPECT_EQ(doc.extension(), QString::fromUtf8(c.ext)) << c.kind;
    EXPECT_EQ(doc.closeName(), QString::fromUtf8(c.closeName)) << c.kind;
    EXPECT_EQ(doc.isUntitled(), c.file == nullptr) << c.kind;
  }
}

TEST(EditDocument, EachRealChangeSignalsOnce) {
  struct Case {
    const char* name;
    std::function<void(EditDocument&)> act;
    int fileName, modified, kind, commands;
    bool check, toSku;
  };
  const Case cases[] = {
      {"nothing new",
       [](EditDocument& d) {
         d.setFileName(FileDocument::untitled());
         d.setModified(false);
         d.setKind(0);
         d.setHasContent(false);
       },
       0, 0, 0, 0, false, false},
      {"named twice, modified, saved",
       [](EditDocument& d) {
         d.setFileName("a.rvs");
         d.setFileName("a.rvs");
         d.setModified(true);
         d.setModified(true);
         d.setModified(false);
       },
       1, 2, 0, 0, false, false},
      {"РВАС with content", [](EditDocument& d) { d.setHasContent(true); }, 0, 0, 0, 1, true, true},
      {"СКУ, then content",
       [](EditDocument& d) {
         d.setKind(1);
         d.setHasContent(true);
       },
       0, 0, 1, 1, true, false},
      {"content, then СКУ",
       [](EditDocument& d) {
         d.setHasContent(true);
         d.setKind(1);
       },
       0, 0, 1, 2, true, false},
      {"letters without a kind change",
       [](EditDocument& d) {
         DocSettings s = d.settings();
         s.InAbstr = QLatin1Char('q');
         d.setSettings(s);
       },
       0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    EditDocument doc;
    QSignalSpy fileName(&doc, &FileDocument::fileNameChanged), modified(&doc, &FileDocument::modifiedChanged),
        kind(&doc, &EditDocument::kindChanged), commands(&doc, &EditDocument::commandsChanged);
    c.act(doc);
    EXPECT_EQ(fileName.count(), c.fileName) << c.name;
    EXPECT_EQ(modified.count(), c.modified) << c.name;
    EXPECT_EQ(kind.count(), c.kind) << c.name;
    EXPECT_EQ(commands.count(), c.commands) << c.name;
    EXPECT_EQ(doc.checkAllowed(), c.check) << c.name;
    EXPECT_EQ(doc.toSkuAllowed(), c.toSku) << c.name;
  }
}

TEST(EditDocument, OnlyHeadingsAndEmptyLinesAreNoContent) {
  for (const char* line : {"", "sku:", "svf:"})
    EXPECT_FALSE(EditDocument::isContentLine(QString::fromUtf8(line))) << line;
  for (const char* line : {" ", "sku: ", "SKU:", "s1=s0;"})
    EXPECT_TRUE(EditDocument::isContentLine(QString::fromUtf8(line))) << line;
}
