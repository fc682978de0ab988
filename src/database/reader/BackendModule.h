#pragma once

#include "database/common/Database.h"

#include <QtGlobal>

// A backend module of the reader program: the reading of one kind of database file, with the
// library that parses it, in a shared module of its own (Backends.h). Each module exports this
// one function: it opens `name` (a file, or a folder of table files) as a database of its kind,
// for the caller to own. Throws OrvError as OpenDatabase describes.
extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name);
