#include "common/tabledocument.h"

TableDocument::TableDocument(QObject* parent) : FileDocument(parent) {}
