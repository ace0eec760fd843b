#pragma once

#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using planning::IdNo;

// A new budget made by the program's own creators in a temporary folder, open in `orcamento`, with
// the clock stopped on Friday 1 March 2024. The plan's tables are not there until a test asks for
// them (preparaPlano), as a budget is before its plan is first opened.
class FixturePlano : public ::testing::Test
{
protected:
    static QDate hoje() { return QDate(2024, 3, 1); }

    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        Relogio::DefineAgora(QDateTime(hoje(), QTime(9, 30)));
        CaminhoBaseDados = pasta.path(QStringLiteral("Precos.bdd"));
        BasesDeDados::CriarBaseDados();
        CaminhoOrcamento = caminho();
        BasesDeDados::CriarOrcamento();
        orcamento = db::Database::open(caminho());
    }

    void TearDown() override
    {
        orcamento.close();
        Relogio::DefineAgora(std::nullopt);
    }

    QString caminho() const { return pasta.path(QStringLiteral("Plano d'obra.bvx")); }

    void preparaPlano() { planning::garanteTabelas(orcamento); }

    // A chapter row at the end of the budget; an empty start or duration is stored as Null.
    IdNo capitulo(int nivel, const QString &nome, const QDate &inicio = {}, std::optional<int> duracao = {})
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold) VALUES (?, ?, ?, ?, ?)"),
                          {qint64(++m_ordem), QString::number(m_ordem), nome, nivel, true});
        const qint64 id = orcamento.lastInsertId();
        if (inicio.isValid() || duracao)
            orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET datainicio = ?, duracao = ? WHERE ID = ?"),
                              {inicio.isValid() ? db::Value(inicio) : db::Value(),
                               duracao ? db::Value(qint64(*duracao)) : db::Value(), id});
        return {id, false};
    }

    // An article line (no chapter) at the end of the budget.
    qint64 artigo()
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Descricao, Capitulo, Bold) VALUES (?, ?, 1, ?)"),
                          {qint64(++m_ordem), QStringLiteral("Artigo"), false});
        return orcamento.lastInsertId();
    }

    IdNo subtarefa(qint64 capituloId, const QString &nome, const QDate &inicio, int duracao)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO SubTarefas (Subtarefa, IDArtigo, ordem, datainicio, duracao) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {nome, capituloId, qint64(++m_ordem), inicio, qint64(duracao)});
        return {orcamento.lastInsertId(), true};
    }

    qint64 ligacao(const IdNo &de, const IdNo &para, const QString &tipo, const QString &valor)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, "
                                         "tipo, valor) VALUES (?, ?, ?, ?, ?, ?)"),
                          {de.id, de.subTarefa, para.id, para.subTarefa, tipo, valor});
        return orcamento.lastInsertId();
    }

    db::Value campo(const QString &tabela, const QString &nome, qint64 id)
    {
        return orcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                                    .arg(orcamento.quotedField(tabela, nome), orcamento.quotedTable(tabela)),
                                {id});
    }
    QDate data(const QString &tabela, const QString &nome, qint64 id) { return campo(tabela, nome, id).toDate().date(); }

    // The plan read and computed as the window's load does it.
    planning::CalendarioPlanoCapitulos calcula(int plano = 0)
    {
        planning::CalendarioPlanoCapitulos p = planning::CalendarioPlanoCapitulos::le(orcamento, plano);
        p.calcula();
        return p;
    }

    // The planning catalogue of the price database open in DbBaseDados, as the start-up makes it.
    static void criaCatalogoPlaneamento()
    {
        DbBaseDados.executeScript(fixtureDoor(), QStringLiteral(
            "CREATE TABLE IF NOT EXISTS RecursosPlaneamento (ID INTEGER PRIMARY KEY AUTOINCREMENT, descricao TEXT, tipo INTEGER, "
            "unidade TEXT, preco REAL);"
            "CREATE TABLE IF NOT EXISTS EquipasPlaneamento (ID INTEGER PRIMARY KEY AUTOINCREMENT, descricao TEXT);"
            "CREATE TABLE IF NOT EXISTS EqRec (ID INTEGER PRIMARY KEY AUTOINCREMENT, equipa INTEGER, recurso INTEGER, quantidade INTEGER);"));
    }

    // A team of that catalogue with its members (resource ID, quantity), in that order.
    static qint64 equipaBase(const QString &nome, const std::vector<std::pair<qint64, int>> &membros)
    {
        DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO EquipasPlaneamento (descricao) VALUES (?)"), {nome});
        const qint64 id = DbBaseDados.lastInsertId();
        for (const auto &[r, q] : membros)
            DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO EqRec (equipa, recurso, quantidade) VALUES (?, ?, ?)"), {id, r, q});
        return id;
    }

    QByteArray bytes() const
    {
        QFile f(caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EstadoGlobalGuardado estado;
    TempDir pasta;
    db::Database orcamento;

private:
    int m_ordem = 0;
};
