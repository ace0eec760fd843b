#pragma once

#include "costcontrol/FixtureAvaliacoes.h"

#include "common/WindowRegistry.h"
#include "suppliers/JanelasFornecedores.h"

#include <QFile>

// A firm's control folder with the supplier register in place: the supplier table as the
// commercial copy makes it, with the specialty list and the notes field other windows add, brought
// up to date by the register's upkeep; the control folder also stands in the settings. The supplier windows are
// registered.
class FixtureFornecedores : public FixtureAvaliacoes
{
protected:
    void SetUp() override
    {
        FixtureAvaliacoes::SetUp();
        if (IsSkipped())
            return;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        altera([](db::Database &b) {
            criaDeclarada(b, QStringLiteral("Fornecedores"));
            b.addField(QStringLiteral("Fornecedores"), db::FieldDef::text(QStringLiteral("Observacoes"), 255, false));
            // The works register's upkeep adds the specialty list.
            const db::TableDef actual = EsquemaControloCustos::TabelaActual(QStringLiteral("Fornecedores"));
            b.addField(QStringLiteral("Fornecedores"), *actual.field(QStringLiteral("especialidades")));
        });
        actualizaRegisto({});
        WindowRegistry::clear();
        registerSupplierWindows();
        FornecedorAlterado = false;
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        FornecedorAlterado = false;
        FixtureAvaliacoes::TearDown();
    }

    BaseControlo::Relatorio actualizaRegisto(const QStringList &mensagens = {})
    {
        return comMensagens(mensagens, [&] {
            return AvisosControlo::ActualizaConjunto(pasta, EsquemaControloCustos::Conjunto::RegistoFornecedores);
        });
    }

    // A registered supplier with a name and the other fields given.
    void fornecedor(const db::Value &codigo, const db::Value &nome, Campos outros = {})
    {
        outros.insert(outros.begin(), {{"fornecedor", codigo}, {"nomefornecedor", nome}});
        insere(QStringLiteral("Fornecedores"), outros);
    }

    qint64 especialidade(const QString &grupo, const QString &nome)
    {
        return insere(QStringLiteral("Especialidades"), {{"Grupo", grupo}, {"Especialidade", nome}});
    }

    // A field of a supplier's row as stored; "<null>" for Null.
    QString campo(qint64 codigo, const QString &nome)
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        const db::Value v = base.scalar(QStringLiteral("SELECT %1 FROM Fornecedores WHERE fornecedor = ?").arg(nome), {codigo});
        return v.isNull() ? QStringLiteral("<null>") : v.toText();
    }
};
