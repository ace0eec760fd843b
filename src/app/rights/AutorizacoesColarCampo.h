#pragma once

#include "platform/db/Database.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;

// Fills one field of a table of the open budget from a column copied to the clipboard: the
// clipboard's lines go to the table's records in ID order, one line a record.
namespace AutorizacoesColar {

// The clipboard text's lines, every line break taken out and each line trimmed; a final line
// break closes the last line rather than opening an empty one. Empty when the text holds no line
// break at all (nothing was copied from a column).
QStringList Linhas(const QString &texto);

// The tables of the database, and the fields of one that a paste can fill (its key left out).
QStringList Tabelas(db::Database &base);
QStringList Campos(db::Database &base, const QString &tabela);

// Writes the lines into the field, one per record in ID order, until either runs out, in one
// transaction; the number of records written. Nothing is written, and db::DbError thrown, when a
// line cannot be a value of the field (code WrongType) or the table refuses a write.
int ColaLinhas(db::Database &base, const QString &tabela, const QString &campo, const QStringList &linhas);

} // namespace AutorizacoesColar

// Where to paste: the table and its field, picked from the open budget's own schema.
class frmColarCampo final : public QDialog
{
    Q_OBJECT

public:
    explicit frmColarCampo(db::Database &base, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr; // tables
    QComboBox *Combo2 = nullptr; // fields of the chosen table

    QString tabela() const;
    QString campo() const;

private:
    void Combo1_Click();

    db::Database &m_base;
};
