#pragma once

#include "costcontrol/monthly/FixtureLedgora.h"

#include "costcontrol/data/ResultadosAnuais.h"

// The yearly results of every work: supplier, client and labour rows of any work, with the
// deferral days and the clock each test sets; the outside program's folder written when a test
// asks for it. Work "A1" charges 10% of indirect costs.
class FixtureAnuais : public FixtureLedgora
{
protected:
    void SetUp() override
    {
        FixtureLedgora::SetUp();
        if (IsSkipped())
            return;
        ModoControloCustos = true;
    }

    // A supplier invoice of one line for a work; its ID.
    void linhaFornecedor(const QString &obra, qint64 fatura, qint64 quem, const QDate &data, double valor, bool anulada = false)
    {
        insere(QStringLiteral("Faturas"), {{"nfatura", fatura}, {"tipo", QStringLiteral("FF")}, {"fornecedor", quem}, {"data", dia(data)},
                                           {"anulada", anulada}});
        insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", fatura}, {"fornecedor", quem}, {"obra", obra},
                                                      {"tipodocumento", QStringLiteral("FF")},
                                                      {"data", dia(data)}, {"valorsemiva", valor}});
    }

    // A client invoice of one line for a work, stored as the ledger and the import write it
    // (an invoice positive).
    void linhaCliente(const QString &obra, qint64 fatura, const QDate &data, double valor, bool anulada = false)
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", fatura}, {"tipo", QStringLiteral("FT")}, {"cliente", qint64(5)},
                                                   {"data", dia(data)}, {"anulada", anulada}});
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", fatura}, {"cliente", qint64(5)}, {"obra", obra},
                                                              {"tipodocumento", QStringLiteral("FT")}, {"data", dia(data)},
                                                              {"valorsemiva", valor}});
    }

    // An advance: its document, cancelled or not, and its recorded mark.
    void adiantamento(const QString &obra, const QDate &data, double valor, bool anulada)
    {
        const qint64 fatura = 900 + ++m_adiantamentos;
        linhaCliente(obra, fatura, data, valor, anulada);
        insere(QStringLiteral("adiantamentos"), {{"fatura", fatura}, {"tipofatura", QStringLiteral("FT")}, {"obra", obra}, {"adiantamento", true},
                                                 {"data", dia(data)}, {"valor", valor}, {"anulada", anulada}});
    }
    qint64 m_adiantamentos = 0;

    void maoObraSub(const QString &obra, qint64 quem, bool marca)
    {
        insere(QStringLiteral("Fornecimentos"), {{"obra", obra}, {"Fornecedor", quem}, {"fornecedordemo", marca}});
    }

    static QDateTime dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
    using FixtureLedgora::dia;

    ResultadosAnuais::Resultado calcula(int ano, ResultadosAnuais::Fonte fonte = ResultadosAnuais::Fonte::Proprias)
    {
        db::Database base = controlo();
        ResultadosAnuais::Pedido p;
        p.ano = ano;
        p.fonte = fonte;
        p.dc = DiferimentoClientes;
        p.df = DiferimentoFornecedores;
        p.hoje = Relogio::Hoje();
        p.pastaEmpresa = empresa;
        return ResultadosAnuais::Calcula(base, p);
    }

    static const ResultadosAnuais::Obra *obraDe(const ResultadosAnuais::Resultado &r, const QString &codigo)
    {
        for (const ResultadosAnuais::Obra &o : r.obras)
            if (o.codigo == codigo)
                return &o;
        return nullptr;
    }
};
