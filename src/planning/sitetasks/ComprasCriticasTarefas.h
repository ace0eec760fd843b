#pragma once

// The critical purchases of a site, as the site purchase plan registers them, shown beside its
// task list; the notice the purchase plan gives when it marks or clears one; and the weekly
// history of the site's task delay.

#include "planning/sitetasks/ListaTarefas.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <vector>

// Tells every open task window that a site's critical purchases changed (an empty site: any).
class AvisoComprasCriticas final : public QObject
{
    Q_OBJECT

public:
    static AvisoComprasCriticas &instancia();
    static void avisa(const QString &obraAlterada) { Q_EMIT instancia().alterada(obraAlterada); }

Q_SIGNALS:
    void alterada(const QString &obraAlterada);

private:
    AvisoComprasCriticas() = default;
};

namespace ComprasCriticasTarefas {

struct Compra
{
    QString compra;
    QString data; // as the purchase plan wrote it, "dd/mmm/yyyy"
};

// The site's purchases marked critical, in the register's order; none when the file has no
// register yet.
std::vector<Compra> Le(const db::Database &base, const QString &obra);
// The panel's text: each purchase after an empty line, "* (dd/mmm) purchase"; a date that
// cannot be read is shown as written.
QString Texto(const std::vector<Compra> &compras);

struct Amostra
{
    QDate dia;
    qint64 atraso = 0;    // days owed at that day by the tasks overdue then
    qint64 concluidas = 0; // days late of the tasks finished in the seven days up to it
};

// Every Tuesday from the week of the earliest task, and today last, for the tasks of the
// selection read afresh; headings count in neither figure.
std::vector<Amostra> HistoricoAtrasos(const db::Database &base, const ListaTarefas::Seleccao &seleccao, const QDate &hoje);
// One line a day: "dd/mm - A d (-B + change)".
QString TextoHistorico(const std::vector<Amostra> &amostras);

} // namespace ComprasCriticasTarefas
