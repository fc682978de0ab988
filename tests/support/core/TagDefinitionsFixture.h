/*
 * Gives each test its own empty program folder with a tag-definition file in it. AddTag writes a
 * tag, its parameters and their values through the file's append calls, parents first.
 */
#pragma once

#include "TestSupport.h"

#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace orvtest {

// A tag-definition file Orvanta.tpf in a program folder of the test's own (ProgramDir), written
// through the file's own append operations.
class TagDefinitionsFixture : public ::testing::Test
{
protected:
    // These numbers are stored as ParamRecord::Kind; ParamDef defaults to Text.
    enum Kind : quint8 { Color = 0, Text = 1, List = 2, ListFile = 3, Flag = 4, Font = 5, Event = 6, Style = 7 };

    struct ParamDef
    {
        QString name {};
        quint8 kind = Text;
        QStringList values {};  // stored ValueRecords
        QString listName {};
        QString info {};
        quint8 dialogType = 0;
        qint16 dialogVisible = 0;
    };

    TempFolder folder;
    // Declared after folder, so the folder already exists when the file is built from its path;
    // swapping the two members breaks that.
    orv::TagDefinitionFile file {folder.File(QStringLiteral("Orvanta.tpf"))};

    void SetUp() override { orv::ProgramDir = folder.Path(); }

    void AddTag(const QString &name, const std::vector<ParamDef> &params)
    {
        orv::TagRecord tag;
        tag.Name = name;
        // The returned index is the parent each parameter is appended under, and p in turn is the
        // parent of that parameter's values.
        const qint32 t = file.AppendTagRecord(tag);
        for (const ParamDef &def : params) {
            orv::ParamRecord param;
            param.Name = def.name;
            param.Kind = def.kind;
            param.ListName = def.listName;
            param.Info = def.info;
            param.DialogType = def.dialogType;
            param.DialogVisible = def.dialogVisible;
            const qint32 p = file.AppendParamRecord(param, t);
            for (const QString &text : def.values) {
                orv::ValueRecord value;
                value.Text = text;
                file.AppendValueRecord(value, p);
            }
        }
    }
};

} // namespace orvtest
