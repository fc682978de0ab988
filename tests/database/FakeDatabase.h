#pragma once

// A database engine of the test's own, put in place of the file backends: files (or folders)
// by the name OpenDatabase receives, each with tables of fields and records.

#include "database/DataSource.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvtest {

struct FakeTable
{
    QStringList fields;
    QList<QList<orv::FieldValue>> records;
    // The record (0-based) whose MoveNext fails; -1 when none does.
    int failMoveNextAt = -1;
    // Called whenever a value is read, with the 0-based record: what the program shows then.
    std::function<void(int record)> onRead;
};

struct FakeFile
{
    // In the order the engine gives them, which is not sorted.
    QList<QPair<QString, FakeTable>> tables;
    // Not 0: opening the file fails with this error number.
    int openError = 0;
};

class FakeEngine
{
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine &) = delete;
    FakeEngine &operator=(const FakeEngine &) = delete;

    // The file (or folder) that OpenDatabase finds by `name`; made empty when new.
    FakeFile &File(const QString &name);
    FakeTable &Table(const QString &file, const QString &table);

    // Every opening, "name|connect", and every table opened, "table", in order.
    QStringList calls;

private:
    QList<QPair<QString, FakeFile>> m_files;
};

namespace fakedb {

class FakeRecordset final : public orv::Recordset
{
public:
    explicit FakeRecordset(const FakeTable &table)
        : m_table(table)
    {
    }
    QStringList FieldNames() const override { return m_table.fields; }
    bool AtEnd() const override { return m_row >= m_table.records.size(); }
    void MoveNext() override
    {
        if (AtEnd())
            throw orv::OrvError(QStringLiteral("Brak bieżącego rekordu"), orv::DbNoCurrentRecord);
        if (m_row == m_table.failMoveNextAt)
            throw orv::OrvError(QStringLiteral("Nie można odczytać rekordu"), orv::DbReadFailed);
        ++m_row;
    }
    orv::FieldValue Value(const QString &name) const override
    {
        if (AtEnd())
            throw orv::OrvError(QStringLiteral("Brak bieżącego rekordu"), orv::DbNoCurrentRecord);
        if (m_table.onRead)
            m_table.onRead(m_row);
        for (int i = 0; i < m_table.fields.size(); ++i) {
            if (m_table.fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return m_table.records.at(m_row).value(i);
        }
        throw orv::OrvError(QStringLiteral("Brak pola %1").arg(name), orv::DbNoSuchField);
    }

private:
    FakeTable m_table;
    int m_row = 0;
};

class FakeDatabase final : public orv::Database
{
public:
    FakeDatabase(const FakeFile &file, QStringList &calls)
        : m_file(file)
        , m_calls(calls)
    {
    }
    QStringList TableNames() override
    {
        QStringList names;
        for (const auto &table : m_file.tables)
            names << table.first;
        return names;
    }
    std::unique_ptr<orv::Recordset> OpenRecordset(const QString &name) override
    {
        m_calls << name;
        for (const auto &table : m_file.tables) {
            if (table.first == name)
                return std::make_unique<FakeRecordset>(table.second);
        }
        throw orv::OrvError(QStringLiteral("Brak tabeli %1").arg(name), orv::DbNoSuchTable);
    }

private:
    FakeFile m_file;
    QStringList &m_calls;
};

} // namespace fakedb

inline FakeEngine::FakeEngine()
{
    orv::SetDatabaseOpener([this](const QString &name, const QString &connect) -> std::unique_ptr<orv::Database> {
        calls << name + QLatin1Char('|') + connect;
        for (const auto &file : m_files) {
            if (file.first != name)
                continue;
            if (file.second.openError != 0)
                throw orv::OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(name), file.second.openError);
            return std::make_unique<fakedb::FakeDatabase>(file.second, calls);
        }
        throw orv::OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(name), orv::DbCannotOpenFile);
    });
}

inline FakeEngine::~FakeEngine()
{
    orv::SetDatabaseOpener({});
}

inline FakeFile &FakeEngine::File(const QString &name)
{
    for (auto &file : m_files) {
        if (file.first == name)
            return file.second;
    }
    m_files.append({name, FakeFile()});
    return m_files.last().second;
}

inline FakeTable &FakeEngine::Table(const QString &file, const QString &table)
{
    FakeFile &f = File(file);
    for (auto &t : f.tables) {
        if (t.first == table)
            return t.second;
    }
    f.tables.append({table, FakeTable()});
    return f.tables.last().second;
}

} // namespace orvtest
