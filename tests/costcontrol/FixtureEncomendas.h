/*
 * Fills a cost-control database with suppliers, orders and supplies through the free insere
 * function. Methods open caminho afresh, so calls share nothing but the path and the rows already
 * stored. An order and its supply are separate rows tied only by repeating the same work, supplier
 * and number. criaFornecedores has to run before fornecedor when the register's table isn't there
 * yet.
 */
#pragma once

#include "costcontrol/FixtureControlo.h"

#include <QDate>

// Orders and their supplies in a cost-control file, as the supply editor writes them; the supplier
// register made as the commercial windows make it.
struct EncomendasTeste
{
    // Must be set before the first call.
    QString caminho;

    void criaFornecedores() const
    {
        db::Database base = db::Database::open(caminho);
        // A register already there is kept with its rows, so a repeated call changes nothing.
        if (!base.hasTable(QStringLiteral("Fornecedores"))) {
            const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QStringLiteral("Fornecedores"));
            base.createTable({l.tabela, l.campos, l.indices});
        }
    }
    void fornecedor(qint64 codigo, const QString &nome) const
    {
        db::Database base = db::Database::open(caminho);
        insere(base, QStringLiteral("Fornecedores"), {{"fornecedor", codigo}, {"nomefornecedor", nome}});
    }
    qint64 encomenda(const QString &obra, const QDate &data, qint64 fornecedor, qint64 numero,
                     const QString &responsavel = QStringLiteral("ana")) const
    {
        db::Database base = db::Database::open(caminho);
        // responsavel is stored in the field ne9; the result is the new row's ID.
        return insere(base, QStringLiteral("Encomendas"),
                      {{"obra", obra}, {"data", db::Value(data)}, {"Fornecedor", fornecedor}, {"NEncomenda", numero}, {"ne9", responsavel}});
    }
    qint64 fornecimento(const QString &obra, qint64 fornecedor, qint64 numero, const db::Value &adjudicado,
                        const db::Value &orcamentado, const QString &nome = QStringLiteral("Cofragem")) const
    {
        db::Database base = db::Database::open(caminho);
        // The amounts are db::Value so that a test can store Null as well as a number.
        return insere(base, QStringLiteral("Fornecimentos"),
                      {{"obra", obra}, {"Fornecedor", fornecedor}, {"NEncomenda", numero}, {"FORNECIMENTO", nome},
                       {"valoradjudicacao", adjudicado}, {"valororcamento", orcamentado}});
    }
    // An order with its one supply.
    void compra(const QString &obra, const QDate &data, qint64 fornecedor, qint64 numero, const db::Value &adjudicado,
                const db::Value &orcamentado) const
    {
        // Both IDs are dropped; a test that needs them calls the two methods itself.
        encomenda(obra, data, fornecedor, numero);
        fornecimento(obra, fornecedor, numero, adjudicado, orcamentado);
    }
};
