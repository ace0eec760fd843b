#pragma once

#include "platform/db/Database.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>

// Budgets and price databases in a temporary folder, made by the program's own creators, with
// the application's globals pointing at them; everything is closed and reset afterwards.
class FicheirosTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A price database made by the creator, at CaminhoBaseDados, with these extra groups.
    void criarBaseDados(const QStringList &gruposExtra = {});
    // A budget as the new-budget command leaves it: created, opened in DbOrcamento and given
    // Medicoes, Favoritos and the comparison-map tables. Needs the price database.
    void criarOrcamentoComoNovo();
    // A few articles, activities and resources that use each other, for cascades and copies.
    void preencherOrcamento(db::Database &orcamento);

    TempDir pasta;
};

// The error code an operation throws, or a test failure when it throws none.
db::ErrorCode codigoDoErro(const std::function<void()> &operacao);

QByteArray conteudoDoFicheiro(const QString &caminho);
qint64 contarLinhas(db::Database &base, const QString &tabela, const QString &condicao = {});
