#include "suppliers/data/IndicadoresPS02.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/registos/IndicadoresEmpresa.h"
#include "common/Relogio.h"
#include "common/MesTexto.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/GanhoNegociacao.h"
#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>
#include <map>
#include <stdexcept>

namespace IndicadoresPS02 {

namespace {

// Months counted from year 0, so that consecutive months are consecutive numbers.
int indiceMes(int ano, int mes)
{
    return ano * 12 + mes - 1;
}

struct Classificacoes
{
    int n = 0;     // evaluations
    qint64 s = 0;  // sum of 5 + the five codes: the "2 to 4" scale
    int d = 0;     // disqualifying evaluations (codes averaging below 2)
};

struct Compras
{
    int p = 0;
    double a = 0;  // awarded
    double av = 0; // awarded, of the purchases with a gain
    double bv = 0; // budgeted, of the same
};

std::optional<db::Database> abre(const QString &caminho)
{
    if (!BasesFirma::Existe(caminho))
        return std::nullopt;
    return db::Database::open(caminho, db::Database::Mode::ReadOnly);
}

// The evaluations by month, up to the last month shown. Dates read as the register reads them,
// the stored date or the "dd/mm/yyyy" text of older files.
bool leClassificacoes(const QString &caminho, int primeiroAno, int ultimoMes, std::map<int, Classificacoes> &meses)
{
    // A firm that has evaluated no supplier yet has no evaluation file: nothing to count.
    if (!caminho.isEmpty() && !BasesFirma::Existe(caminho))
        return true;
    try {
        std::optional<db::Database> base = abre(caminho);
        if (!base)
            return false;
        db::Recordset rs = base->openRecordset(
            QStringLiteral("SELECT CAST(data AS VARCHAR(30)), criterio1, criterio2, criterio3, criterio4, criterio5 FROM Avaliacao "
                           "WHERE data IS NOT NULL"));
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<QDate> dia = AvaliacoesFornecedores::DataAvaliacao(rs.value(0));
            if (!dia || dia->year() < primeiroAno)
                continue;
            const int m = indiceMes(dia->year(), dia->month());
            if (m > ultimoMes)
                continue;
            qint64 soma = 0;
            bool completa = true;
            for (int k = 1; k <= 5 && completa; ++k) {
                const db::Value v = rs.value(k);
                completa = !v.isNull() && v.isNumeric();
                soma += completa ? v.toLong() : 0;
            }
            if (!completa)
                continue;
            Classificacoes &c = meses[m];
            ++c.n;
            c.s += 5 + soma;
            if (soma < 10)
                ++c.d;
        }
        return true;
    } catch (const std::exception &e) {
        qWarning() << "IndicadoresPS02: the evaluations could not be read:" << e.what();
        meses.clear();
        return false;
    }
}

bool leCompras(const QString &caminho, int primeiroMes, int ultimoMes, std::map<int, Compras> &meses)
{
    try {
        std::optional<db::Database> base = abre(caminho);
        if (!base)
            return false;
        const QDate de(primeiroMes / 12, primeiroMes % 12 + 1, 1);
        const QDate ate = QDate(ultimoMes / 12, ultimoMes % 12 + 1, 1).addMonths(1);
        for (const GanhoNegociacao::Encomenda &e : GanhoNegociacao::Todas(*base, de, ate)) {
            if (!e.data)
                continue;
            const int m = indiceMes(e.data->year(), e.data->month());
            if (m < primeiroMes || m > ultimoMes)
                continue;
            Compras &c = meses[m];
            ++c.p;
            c.a += e.adjudicacao;
            if (GanhoNegociacao::Vgn(e)) {
                c.av += e.adjudicacao;
                c.bv += *e.orcamento;
            }
        }
        return true;
    } catch (const std::exception &e) {
        qWarning() << "IndicadoresPS02: the purchases could not be read:" << e.what();
        meses.clear();
        return false;
    }
}

// A figure at its shown decimals: the year-to-date columns add the figures as shown.
void numero(LinhaMes &l, int coluna, double valor, int casas)
{
    const double mostrado = FuncoesPublicas::ArredondaMontante(valor, casas);
    l.celulas[std::size_t(coluna)] = {FuncoesPublicas::FormataNumero(valor, casas), mostrado};
}

void inteiro(LinhaMes &l, int coluna, qint64 valor)
{
    l.celulas[std::size_t(coluna)] = {QString::number(valor), double(valor)};
}

const std::optional<double> &valor(const LinhaMes &l, int coluna)
{
    return l.celulas[std::size_t(coluna)].numero;
}

// A month with evaluations (or the first row when there are none): its classifications and the
// year's so far.
void fechaMes(std::vector<LinhaMes> &linhas, std::size_t r, const Classificacoes &c)
{
    LinhaMes &l = linhas[r];
    if (c.n > 0) {
        numero(l, ColClassificacoesMes, c.n, 0);
        numero(l, ColMediaMes, double(c.s) / (5.0 * c.n), 1);
    }
    inteiro(l, ColDesclassificadosMes, c.d);
    double t = 0;
    double w = 0;
    for (std::size_t k = 0; k <= r; ++k) {
        const LinhaMes &o = linhas[k];
        if (o.ano != l.ano || !valor(o, ColClassificacoesMes) || !valor(o, ColMediaMes))
            continue;
        t += *valor(o, ColClassificacoesMes);
        w += *valor(o, ColClassificacoesMes) * *valor(o, ColMediaMes);
    }
    numero(l, ColClassificacoesAno, t, 0);
    if (t > 0)
        numero(l, ColMediaAno, w / t, 2);
}

void compras(LinhaMes &l, const Compras &c)
{
    inteiro(l, ColComprasMes, c.p);
    numero(l, ColTotalMes, c.a, 0);
    if (c.bv != 0) {
        numero(l, ColVgnMes, c.bv - c.av, 0);
        // The award ratio, as the goals of this column are stored against it.
        numero(l, ColVgnMesPct, c.av * 100 / c.bv, 0);
    }
}

// The year so far: sums and averages over the year's month rows up to this one; a month without
// a figure adds nothing but still counts in the averages.
void anoAteMes(std::vector<LinhaMes> &linhas, std::size_t r)
{
    LinhaMes &l = linhas[r];
    int m = 0;
    double total = 0, vgn = 0, pct = 0, media = 0;
    qint64 desclassificados = 0;
    for (std::size_t k = 0; k <= r; ++k) {
        const LinhaMes &o = linhas[k];
        if (o.ano != l.ano)
            continue;
        ++m;
        total += valor(o, ColTotalMes).value_or(0);
        vgn += valor(o, ColVgnMes).value_or(0);
        pct += valor(o, ColVgnMesPct).value_or(0);
        media += valor(o, ColMediaMes).value_or(0);
        desclassificados += qint64(valor(o, ColDesclassificadosMes).value_or(0));
    }
    numero(l, ColTotalAno, total, 0);
    numero(l, ColVgnAno, vgn, 0);
    numero(l, ColVgnAnoPct, pct / m, 1);
    numero(l, ColMediaMesAno, media / m, 1);
    inteiro(l, ColDesclassificadosAno, desclassificados);
}

} // namespace

QStringList Cabecalhos()
{
    QStringList c(NumeroColunas);
    c[ColData] = Linguagens2::Traduz(3020);
    c[ColClassificacoesAno] = Linguagens2::Traduz(8318);
    c[ColMediaAno] = Linguagens2::Traduz(8319);
    c[ColClassificacoesMes] = Linguagens2::Traduz(8320);
    c[ColComprasMes] = Linguagens2::Traduz(8321);
    c[ColTotalMes] = Linguagens2::Traduz(8322);
    c[ColTotalAno] = Linguagens2::Traduz(8323);
    c[ColVgnMes] = Linguagens2::Traduz(8324);
    c[ColVgnMesPct] = Linguagens2::Traduz(8325);
    c[ColVgnAno] = Linguagens2::Traduz(8326);
    c[ColVgnAnoPct] = Linguagens2::Traduz(8327);
    c[ColAno] = Linguagens2::Traduz(8205);
    c[ColMes] = Linguagens2::Traduz(443);
    c[ColMediaMes] = Linguagens2::Traduz(8328);
    c[ColMediaMesAno] = Linguagens2::Traduz(8329);
    c[ColDesclassificadosMes] = Linguagens2::Traduz(8330);
    c[ColDesclassificadosAno] = Linguagens2::Traduz(8331);
    return c;
}

Quadro Calcula(const QString &ficheiroAvaliacoes, const QString &ficheiroControlo, bool apenasAnoActual, const QDate &hoje)
{
    Quadro q;
    const int ultimo = indiceMes(hoje.year(), hoje.month());
    std::map<int, Classificacoes> classificacoes;
    if (!leClassificacoes(ficheiroAvaliacoes, apenasAnoActual ? hoje.year() - 1 : 0, ultimo, classificacoes))
        q.ilegiveis << ficheiroAvaliacoes;
    const int primeiro = classificacoes.empty() ? indiceMes(hoje.year() - 1, 1) : classificacoes.begin()->first;

    q.linhas.resize(std::size_t(ultimo - primeiro + 1));
    for (int m = primeiro; m <= ultimo; ++m) {
        LinhaMes &l = q.linhas[std::size_t(m - primeiro)];
        l.ano = m / 12;
        l.mes = m % 12 + 1;
        l.celulas[ColData].texto = FuncoesPublicas::TextoMes(QDate(l.ano, l.mes, 1));
        inteiro(l, ColAno, l.ano);
        inteiro(l, ColMes, l.mes);
        l.negrito = l.mes == 12;
    }
    // The months with evaluations are closed in order, each seeing the months before it; with
    // none, the first row is closed empty.
    if (classificacoes.empty())
        fechaMes(q.linhas, 0, {});
    for (const auto &[m, c] : classificacoes)
        fechaMes(q.linhas, std::size_t(m - primeiro), c);

    std::map<int, Compras> compraMeses;
    if (!leCompras(ficheiroControlo, primeiro, ultimo, compraMeses))
        q.ilegiveis << ficheiroControlo;
    for (std::size_t r = 0; r < q.linhas.size(); ++r) {
        const auto it = compraMeses.find(primeiro + int(r));
        compras(q.linhas[r], it == compraMeses.end() ? Compras{} : it->second);
        anoAteMes(q.linhas, r);
    }
    return q;
}

void RegistaMetas()
{
    Metas::RegistaArea(AreaMetas, {[] { return Cabecalhos(); }, [](const Metas::GoalStore &metas) {
                                       Metas::TabelaMensal t;
                                       t.titulos = Cabecalhos();
                                       t.metas = Metas::LinhasMetas(AreaMetas, metas, Relogio::Hoje().year(), NumeroColunas);
                                       const Quadro q = Calcula(AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo),
                                                                BaseControlo::CaminhoFicheiro(PastaControlo), ApenasAnoActual,
                                                                Relogio::Hoje());
                                       if (!q.ilegiveis.isEmpty())
                                           throw std::runtime_error(q.ilegiveis.join(QStringLiteral(", ")).toStdString());
                                       for (const LinhaMes &l : q.linhas) {
                                           Metas::LinhaMes mes;
                                           mes.rotulo = l.celulas[ColData].texto;
                                           for (const Celula &c : l.celulas)
                                               mes.celulas.push_back({c.numero, c.texto});
                                           t.meses.push_back(std::move(mes));
                                       }
                                       return t;
                                   }});
}

void RegistaFigurasEmpresa()
{
    IndicadoresEmpresa::DefineCompras([]() -> std::optional<IndicadoresEmpresa::Compras> {
        Quadro q;
        try {
            q = Calcula(AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo), BaseControlo::CaminhoFicheiro(PastaControlo),
                        ApenasAnoActual, Relogio::Hoje());
        } catch (const std::exception &erro) {
            qWarning() << "purchases indicators: the last month's figures could not be worked out:" << erro.what();
            return std::nullopt;
        }
        if (!q.ilegiveis.isEmpty()) {
            qWarning() << "purchases indicators: unreadable files for the last month's figures:" << q.ilegiveis;
            return std::nullopt;
        }
        IndicadoresEmpresa::Compras c;
        if (!q.linhas.empty()) {
            c.vgnPercentagem = q.linhas.back().celulas[ColVgnAnoPct].numero;
            // Printed in the printout's language, whatever the system's region the list follows.
            const LinhaMes &ultimo = q.linhas.back();
            c.periodo = FuncoesPublicas::TextoMes(QDate(ultimo.ano, ultimo.mes, 1), Linguagens2::LocalIdioma().language());
        }
        return c;
    });
}

} // namespace IndicadoresPS02
