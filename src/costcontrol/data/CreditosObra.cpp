#include "costcontrol/data/CreditosObra.h"

#include "costcontrol/data/Adiantamentos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <utility>

namespace CreditosObra {

namespace {

bool creditosNomeiaAdiantamento(const QString &descricao)
{
    return descricao.contains(QLatin1String("adiantam"), Qt::CaseInsensitive);
}

QString creditosFiltro(const QString &obra)
{
    return obra.isEmpty() ? QString() : QStringLiteral(" WHERE obra = ?");
}

db::Params creditosParametros(const QString &obra)
{
    return obra.isEmpty() ? db::Params{} : db::Params{obra};
}

// The first supplier line's day of each work: a work's first month may begin with its costs.
QHash<QString, QDate> creditosPrimeirosFornecedores(const db::Database &base, const QString &obra)
{
    QHash<QString, QDate> primeiros;
    if (!base.hasTable(QStringLiteral("ListaFornecimentos")))
        return primeiros;
    db::RowReader r(base, QStringLiteral("SELECT obra, data FROM ListaFornecimentos") + creditosFiltro(obra), creditosParametros(obra));
    while (r.next()) {
        const QDate dia = r.toDay(1);
        if (!dia.isValid())
            continue;
        QDate &primeiro = primeiros[Chave(r.toText(0))];
        if (!primeiro.isValid() || dia < primeiro)
            primeiro = dia;
    }
    return primeiros;
}

} // namespace

QString Chave(const QString &obra)
{
    return obra.trimmed().toCaseFolded();
}

Creditos Creditos::Le(const db::Database &base, const ResultadosMensais::FonteClientes &fonte, const QString &obra, const Opcoes &opcoes)
{
    Creditos c;
    const Adiantamentos marcas = Adiantamentos::Le(base);
    std::vector<ResultadosMensais::LinhaCliente> linhas = fonte.Linhas(base, obra);

    // A document with no mark is an advance when any of its lines names one.
    using Documento = std::pair<qint64, QString>;
    QSet<Documento> nomeados;
    for (const ResultadosMensais::LinhaCliente &l : linhas)
        if (creditosNomeiaAdiantamento(l.descricao))
            nomeados.insert({l.fatura, l.tipo.toLower()});

    QHash<QString, QDate> primeiros = creditosPrimeirosFornecedores(base, obra);
    c.m_entradas.reserve(linhas.size());
    for (ResultadosMensais::LinhaCliente &l : linhas) {
        const QDate dia = l.data.date();
        QDate &primeiro = primeiros[Chave(l.obra)];
        if (!primeiro.isValid() || dia < primeiro)
            primeiro = dia;
        Credito e;
        e.origem = Credito::Origem::Documento;
        e.id = l.id;
        e.fatura = l.fatura;
        e.adiantamento = marcas.MarcaDe(l.fatura, l.tipo).value_or(nomeados.contains({l.fatura, l.tipo.toLower()}));
        e.conta = !e.adiantamento || opcoes.adiantamentosComoFaturacao;
        if (e.adiantamento)
            c.m_adiantamentos.insert({l.fatura, l.tipo.toLower()});
        e.tipo = std::move(l.tipo);
        e.cliente = std::move(l.cliente);
        e.nomeCliente = std::move(l.nomeCliente);
        e.obra = std::move(l.obra);
        e.chave = Chave(e.obra);
        e.descricao = std::move(l.descricao);
        e.data = l.data;
        e.valor = l.valor;
        e.iva = l.iva;
        c.m_entradas.push_back(std::move(e));
    }
    for (auto it = primeiros.cbegin(); it != primeiros.cend(); ++it)
        if (it.value().isValid())
            c.m_primeiroMes.insert(it.key(), QDate(it.value().year(), it.value().month(), 1));

    if (!base.hasTable(QStringLiteral("correcaoclientes")))
        return c;
    db::RowReader r(base, QStringLiteral("SELECT ID, cliente, obra, descricao, valor, data FROM correcaoclientes%1 ORDER BY data, ID")
                              .arg(creditosFiltro(obra)),
                    creditosParametros(obra));
    while (r.next()) {
        Credito e;
        e.origem = Credito::Origem::Correcao;
        e.data = r.toDateTime(5);
        e.valor = r.toDouble(4);
        if (!e.data.isValid() || e.valor == 0)
            continue;
        e.id = r.toLong(0);
        e.cliente = r.toText(1);
        e.obra = r.toText(2);
        e.chave = Chave(e.obra);
        e.descricao = r.toText(3);
        e.adiantamento = creditosNomeiaAdiantamento(e.descricao);
        const QDate primeiro = c.m_primeiroMes.value(e.chave);
        e.conta = !e.adiantamento && primeiro.isValid() && e.data.date() >= primeiro;
        c.m_entradas.push_back(std::move(e));
    }
    return c;
}

std::vector<const Credito *> Creditos::DaObra(const QString &obra) const
{
    const QString chave = Chave(obra);
    std::vector<const Credito *> daObra;
    for (const Credito &e : m_entradas)
        if (e.chave == chave)
            daObra.push_back(&e);
    return daObra;
}

double Creditos::Soma(const QString &obra, const ResultadosMensais::Janela &dias) const
{
    const QString chave = obra.isEmpty() ? QString() : Chave(obra);
    double soma = 0;
    for (const Credito &e : m_entradas)
        if (e.conta && dias.contem(e.data.date()) && (chave.isNull() || e.chave == chave))
            soma += e.valor;
    return soma;
}

double Creditos::Total(const QString &obra) const
{
    const QString chave = obra.isEmpty() ? QString() : Chave(obra);
    double soma = 0;
    for (const Credito &e : m_entradas)
        if (e.conta && (chave.isNull() || e.chave == chave))
            soma += e.valor;
    return soma;
}

QHash<QString, double> Creditos::Totais() const
{
    QHash<QString, double> totais;
    for (const Credito &e : m_entradas)
        if (e.conta)
            totais[e.chave] += e.valor;
    return totais;
}

bool Creditos::Adiantamento(qint64 fatura, const QString &tipo) const
{
    return m_adiantamentos.contains({fatura, tipo.toLower()});
}

QDate Creditos::PrimeiroMes(const QString &obra) const
{
    return m_primeiroMes.value(Chave(obra));
}

} // namespace CreditosObra
