/*
 * Keeps the equipment list in the listaeq table of a file of the control folder, where a row
 * belongs to a month only through the text label in its data field. Reads by month load the whole
 * table, parse each label and match the month in memory, not in the query. Carrega gives the rows
 * to show, and Grava takes such rows back to change one field in them. Changes to several rows
 * share one transaction.
 */
#include "indicators/data/ListaEquipamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/MesTexto.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ListaEquipamentos {

namespace {

struct Registo
{
    Linha linha;
    // Empty when no month can be read from the label; such a row matches no month.
    std::optional<QDate> mes;
};

std::vector<Registo> equipamentosTodos(db::Database &ficheiro)
{
    std::vector<Registo> registos;
    // Id comes last in the order so that rows equal in Tipo and datafb keep a fixed sequence.
    db::Recordset rs = ficheiro.openRecordset(
        QStringLiteral("SELECT Id, data, Tipo, nome, datafb, Estado, Obs FROM listaeq ORDER BY Tipo, datafb, Id"));
    for (; !rs.eof(); rs.moveNext()) {
        Registo r;
        // Positions follow the SELECT: column 1, the label, is skipped here and parsed into mes
        // below.
        r.linha = {rs.value(0).toLong(), rs.value(2).toText(), rs.value(3).toText(), rs.value(4).toText(),
                   rs.value(5).toText(), rs.value(6).toText()};
        r.mes = FuncoesPublicas::LeMes(rs.value(1).toText());
        registos.push_back(std::move(r));
    }
    return registos;
}

// The day is ignored: 1 March and 31 March of one year match, March of another year does not.
bool equipamentosMesmoMes(const std::optional<QDate> &a, const QDate &b)
{
    return a && a->year() == b.year() && a->month() == b.month();
}

} // namespace

QString Caminho(const QString &pastaControlo)
{
    return EsquemaControloCustos::CaminhoFicheiroFirma(EsquemaControloCustos::Base::ListaEq, pastaControlo);
}

std::vector<Linha> Carrega(const QString &pastaControlo, const QDate &mes)
{
    db::Database ficheiro = db::Database::open(Caminho(pastaControlo), db::Database::Mode::ReadOnly);
    std::vector<Linha> linhas;
    for (Registo &r : equipamentosTodos(ficheiro))
        if (equipamentosMesmoMes(r.mes, mes))
            linhas.push_back(std::move(r.linha));
    return linhas;
}

std::optional<db::TableDef> Tabela(const QString &pastaControlo)
{
    // A database error while opening the file or reading the definition becomes an empty result
    // instead of reaching the caller.
    try {
        return db::Database::open(Caminho(pastaControlo), db::Database::Mode::ReadOnly).tableDef(QStringLiteral("listaeq"));
    } catch (const db::DbError &) {
        return std::nullopt;
    }
}

// An empty name means the column has no field here; Grava then writes nothing.
QString Campo(int coluna)
{
    switch (coluna) {
    case ColTipo: return QStringLiteral("Tipo");
    case ColNome: return QStringLiteral("nome");
    case ColDataFb: return QStringLiteral("datafb");
    case ColEstado: return QStringLiteral("Estado");
    case ColObs: return QStringLiteral("Obs");
    default: return {};
    }
}

// Keeps the text as typed when it reads as 2, 3 or 4. Anything else, such as "5" or a word,
// becomes empty, so typing it clears the field in Grava.
QString Estado(const QString &texto)
{
    const std::optional<double> n = FuncoesPublicas::LeNumero(texto);
    return n && (*n == 2 || *n == 3 || *n == 4) ? texto : QString();
}

db::SaveResult Grava(const QString &pastaControlo, const std::vector<Linha> &linhas, int coluna, const QString &texto)
{
    db::SaveResult resultado;
    const QString campo = Campo(coluna);
    if (campo.isEmpty() || linhas.empty())
        return resultado;
    const QString valor = coluna == ColEstado ? Estado(texto) : texto;
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(EsquemaControloCustos::Base::ListaEq, pastaControlo);
    db::Transaction transaccao(ficheiro);
    for (const Linha &l : linhas) {
        // The record starts from the values the caller holds, and only then is the edited field
        // set.
        db::LoadedRecord registo = db::LoadedRecord::fromShown(
            QStringLiteral("listaeq"), QStringLiteral("Id"), l.id,
            {{Campo(ColTipo), l.tipo}, {Campo(ColNome), l.nome}, {Campo(ColDataFb), l.datafb}, {Campo(ColEstado), l.estado},
             {Campo(ColObs), l.obs}});
        registo.set(campo, valor);
        resultado = registo.save(ficheiro);
        if (!resultado.saved())
            return resultado; // the transaction goes back: nothing written
    }
    transaccao.commit();
    return resultado;
}

// The label must be one LeMes can read, or Carrega will not list the new row under any month.
qint64 Insere(const QString &pastaControlo, const QString &rotulo)
{
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(EsquemaControloCustos::Base::ListaEq, pastaControlo);
    ficheiro.execute(db::NewRecord{}, QStringLiteral("INSERT INTO listaeq (data, nome, datafb, Estado) VALUES (?, ?, ?, ?)"),
                     {rotulo, QString(), QString(), QString()});
    return ficheiro.lastInsertId();
}

int CopiaMesAnterior(const QString &pastaControlo, const QDate &mes, const QString &rotulo)
{
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(EsquemaControloCustos::Base::ListaEq, pastaControlo);
    // January steps back to December of the year before: 15 January 2024 gives 1 December 2023.
    const QDate anterior = QDate(mes.year(), mes.month(), 1).addMonths(-1);
    db::Transaction transaccao(ficheiro);
    int copiadas = 0;
    // The rows are all in memory before the first insert, so the loop cannot meet its own copies.
    for (const Registo &r : equipamentosTodos(ficheiro)) {
        if (!equipamentosMesmoMes(r.mes, anterior))
            continue;
        ficheiro.execute(db::NewRecord{}, QStringLiteral("INSERT INTO listaeq (data, Tipo, nome, datafb, Estado, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
                         {rotulo, r.linha.tipo, r.linha.nome, r.linha.datafb, r.linha.estado, r.linha.obs});
        ++copiadas;
    }
    transaccao.commit();
    return copiadas;
}

// False when no row has this Id.
bool Elimina(const QString &pastaControlo, qint64 id)
{
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(EsquemaControloCustos::Base::ListaEq, pastaControlo);
    return ficheiro.execute(db::ConfirmedDelete{QStringLiteral("Id")}, QStringLiteral("DELETE FROM listaeq WHERE Id = ?"), {id}) > 0;
}

} // namespace ListaEquipamentos
