/*
 * Builds a goals database for a test and fills its two tables, one row a call. The caller sets
 * caminho and runs cria before the other two, which insert into the tables it makes. Every method
 * opens the file for itself and keeps no connection, so the code under test finds it free.
 */
#pragma once

#include "platform/db/Database.h"

#include <QFile>
#include <QString>

// The firm's goals file as the goals editor keeps it: one goal per area, column and year, and
// the goal type of each column.
struct MetasTeste
{
    QString caminho; // the file, in the control folder

    void cria() const
    {
        // Starts from nothing even when called twice; with no file there, remove just returns
        // false.
        QFile::remove(caminho);
        db::Database base = db::Database::create(caminho);
        // The only index is on ID, so a second goal for the same area, year and column would be
        // accepted: the caller keeps them distinct.
        base.createTable({QStringLiteral("metas"),
                          {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("area"), 50, true),
                           db::FieldDef::longField(QStringLiteral("ano")), db::FieldDef::longField(QStringLiteral("coluna")),
                           db::FieldDef::make(QStringLiteral("meta"), db::FieldType::Double),
                           db::FieldDef::make(QStringLiteral("Minimo"), db::FieldType::Double),
                           db::FieldDef::make(QStringLiteral("casasdecimais"), db::FieldType::Byte),
                           db::FieldDef::longField(QStringLiteral("ponderacao")), db::FieldDef::text(QStringLiteral("tipometa"), 50, true),
                           db::FieldDef::text(QStringLiteral("perspetivabsc"), 10, true)},
                          {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
        base.createTable({QStringLiteral("tipometas"),
                          {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("area"), 50, true),
                           db::FieldDef::longField(QStringLiteral("coluna")), db::FieldDef::text(QStringLiteral("tipometa"), 50, true)},
                          {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    }

    // A default db::Value for tipo or perspetiva stores a Null. The minimum may be above the goal,
    // which is how a goal where lower is better is written.
    void meta(const QString &area, int ano, int coluna, double meta, double minimo, int casas = 0,
              const db::Value &tipo = QStringLiteral("Mensal"), const db::Value &perspetiva = QStringLiteral("p1")) const
    {
        // Nine columns take eight parameters, because ponderacao is always 3; the values must keep
        // the order of the placeholders around it.
        db::Database::open(caminho).execute(
            QStringLiteral("INSERT INTO metas (area, ano, coluna, meta, Minimo, casasdecimais, ponderacao, tipometa, perspetivabsc) "
                           "VALUES (?, ?, ?, ?, ?, ?, 3, ?, ?)"),
            {area, ano, coluna, meta, minimo, casas, tipo, perspetiva});
    }

    // Writes the column's type only; the tipometa of a goal's own row is separate, so a test that
    // needs both gives both.
    void tipo(const QString &area, int coluna, const db::Value &tipo) const
    {
        db::Database::open(caminho).execute(QStringLiteral("INSERT INTO tipometas (area, coluna, tipometa) VALUES (?, ?, ?)"),
                                            {area, coluna, tipo});
    }
};
