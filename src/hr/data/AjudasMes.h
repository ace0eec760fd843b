#pragma once

// The employees list with each one's travel allowance of one month (table ajudas), and the
// writes the list makes. Opening a month writes nothing: an employee's month row is made when
// a value is first saved for it.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace AjudasMes {

struct Funcionario
{
    qint64 id = 0;
    QString nome;
    std::optional<QDate> admissao;
    std::optional<QDate> saida; // none for an active employee
    bool dirObra = false;
    bool naoOperario = false;
    qint64 centimos = 0;         // the month's value
    std::optional<qint64> linha; // the month's ajudas row, when there is one
    db::Value lido;              // its value as read: what a save compares with
    // Shown in the month unless every employee is asked for: not gone before it, not admitted
    // after the first day of the next.
    bool visivel(const QDate &mes) const;
};

// Every employee, the non-workers last, each by admission date, with his value in the month of mes.
std::vector<Funcionario> Carrega(db::Database &base, const QDate &mes);

// The value kept for a typed amount: the largest number of quarter days whose amount, in
// cents, is not above it. Amounts in cents; diaria is one full day's amount and must be > 0.
qint64 PisoQuartos(qint64 valor, qint64 diaria);

// Writes the month's value of an employee as the list read him, making his month row when there
// is none, and only while it still holds the value read; an employee or a month row deleted
// meanwhile is gone.
db::SaveResult GravaValor(db::Database &base, const Funcionario &lido, const QDate &mes, qint64 centimos);

// A new employee with no name, admitted and gone on the first day of the month shown, so that
// he shows in that month only until edited.
qint64 Insere(db::Database &base, const QDate &mes);

// Deletes the employee's record; his register days, vacation and allowance rows stay.
void Elimina(db::Database &base, qint64 funcionario);

// One day of an allowance sheet: a day of the register's month with hours on a site whose work
// takes allowances. Hours and percentages are not recorded there, so a line holds none.
struct LinhaAjuda
{
    QString obra;
    QString localidade;
    QDate data;
};
struct DiasAjudas
{
    std::vector<LinhaAjuda> linhas; // by date, one a day
    qint64 maximo = 0;              // what those days can earn, in cents
    // Whether a value in cents can be shown on a sheet of those days.
    bool cabe(qint64 centimos) const { return !linhas.empty() && centimos <= maximo; }
};
// The days of the calendar month of mes the employee has hours on a site of the works table
// (obras) that takes allowances, with its locality; diaria is one full day's amount in cents.
DiasAjudas DiasEmObra(const db::Database &rh, const db::Database &obras, qint64 funcionario, const QDate &mes, qint64 diaria);

// One full day's allowance in cents from the setting's text, nothing when it is not a number
// above 0.
std::optional<qint64> LeDiaria(const QString &texto);

} // namespace AjudasMes
