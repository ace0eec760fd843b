#include "costcontrol/data/ResultadosAnuais.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ResultadosAnuais {

namespace {

using ResultadosMensais::Janela;

// The row labels of the totals, as text-table entries, in the order of the totals.
constexpr int anuaisLegendas[NumTotais] = {9700, 9701, 9702, 9703, 9704, 9705, 9706, 9707};

// The twelve deferral windows of a year, one after the other without a gap.
struct Janelas
{
    std::array<Janela, 12> meses;

    Janelas(int ano, int dias)
    {
        for (int m = 0; m < 12; ++m)
            meses[std::size_t(m)] = ResultadosMensais::JanelaDiferimento(QDate(ano, m + 1, 1), dias);
    }

    // The month whose window holds the day; -1 when none does.
    int mes(const QDate &dia) const
    {
        if (!dia.isValid())
            return -1;
        const QDate deslocado = dia.addDays(-(meses[0].inicio.day() - 1));
        const int provavel = deslocado.year() == meses[0].inicio.year() ? deslocado.month() - 1 : -1;
        if (provavel >= 0 && meses[std::size_t(provavel)].contem(dia))
            return provavel;
        for (int m = 0; m < 12; ++m)
            if (meses[std::size_t(m)].contem(dia))
                return m;
        return -1;
    }
};

// Dates are stored as ISO text with or without a time: a bound day as "yyyy-MM-dd" compares
// below every time of that day, so a range of whole days reads [de, ate + 1).
QString anuaisDia(const QDate &dia)
{
    return dia.toString(Qt::ISODate);
}

db::Params anuaisIntervalo(const QDate &de, const QDate &ate)
{
    return {anuaisDia(de), anuaisDia(ate.addDays(1))};
}

// A work's code by the one rule for a work's code: letter case and blanks at either end aside.
QString anuaisChave(const QString &codigo)
{
    return CreditosObra::Chave(codigo);
}

using Chave = std::pair<qint64, qint64>;
struct HashChave
{
    std::size_t operator()(const Chave &c) const noexcept { return std::hash<qint64>()(c.first * 1000003 ^ c.second); }
};

// The supplier lines dated in [?, ?), in the order of their IDs, each beside the documents not
// cancelled of its party, number and type (a type left unset reads as an empty one), of any year:
// a line comes once per such document, or once alone. Columns 0-7: the line's ID, work, date,
// amount, party, number, type and the date's text; 8-11: a document of its type (ID, type, date
// and its text); 12-14: a document stored without a type, for a line without one (ID, date and
// its text). Each document is found through the index of its party, type and number.
QString anuaisLinhasEDocumentos(const db::Database &base)
{
    const QString tabela = QStringLiteral("Faturas");
    if (!base.hasTable(tabela))
        return QStringLiteral("SELECT ID, obra, data, valorsemiva, fornecedor, nfornecimento, tipodocumento, CAST(data AS TEXT), "
                              "NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM ListaFornecimentos WHERE data >= ? AND data < ? ORDER BY ID");
    const bool marca = base.hasField(tabela, QStringLiteral("anulada"));
    const auto emVigor = [marca](const char *alias) {
        return marca ? QStringLiteral(" AND ") + DocumentoEmVigorSql(QString::fromLatin1(alias)) : QString();
    };
    return QStringLiteral("SELECT l.ID, l.obra, l.data, l.valorsemiva, l.fornecedor, l.nfornecimento, l.tipodocumento, CAST(l.data AS TEXT), "
                          "f.ID, f.tipo, f.data, CAST(f.data AS TEXT), s.ID, s.data, CAST(s.data AS TEXT) "
                          "FROM ListaFornecimentos l "
                          "LEFT JOIN Faturas f ON f.fornecedor = l.fornecedor AND f.tipo = COALESCE(l.tipodocumento, '') "
                          "AND f.nfatura = l.nfornecimento%1 "
                          "LEFT JOIN Faturas s ON COALESCE(l.tipodocumento, '') = '' AND s.fornecedor = l.fornecedor AND s.tipo IS NULL "
                          "AND s.nfatura = l.nfornecimento%2 "
                          "WHERE l.data >= ? AND l.data < ? ORDER BY l.ID")
        .arg(emVigor("f"), emVigor("s"));
}

class Calculo
{
public:
    Calculo(const db::Database &base, const Pedido &pedido)
        : m_base(base)
        , m_pedido(pedido)
        , m_clientes(pedido.ano, pedido.dc)
        , m_fornecedores(pedido.ano, pedido.df)
    {
    }

    Resultado corre()
    {
        m_res.mesesCalculados = MesesCalculados(m_pedido.ano, m_pedido.dc, m_pedido.hoje);
        leFornecedores();
        if (m_res.obras.empty())
            return std::move(m_res);
        m_clienteMes.assign(m_res.obras.size(), {});
        leIndiretos();
        leMaoObra();
        leCreditos();
        fecha();
        CalculaTotais(m_res);
        return std::move(m_res);
    }

private:
    int obra(const QString &codigo) const
    {
        const auto i = m_indice.find(anuaisChave(codigo));
        return i == m_indice.end() ? -1 : i->second;
    }

    // The works are the codes of the supplier lines dated from the first day of January's client
    // window to the end of the year, every line counted whatever its invoice; the debits take the
    // lines of invoices not cancelled in the supplier windows. One reading serves both, each line
    // beside the documents of its party, type and number that are not cancelled (of any year: a
    // document whose date is missing or unreadable has year 0 and fits a line of every year), so
    // that no document without a line of the year is read.
    void leFornecedores()
    {
        if (!m_base.hasTable(QStringLiteral("ListaFornecimentos")))
            return;
        const QDate inicioObras = m_clientes.meses[0].inicio, fimAno(m_pedido.ano, 12, 31);
        const QDate de = std::min(inicioObras, m_fornecedores.meses[0].inicio);
        const QDate ate = std::max(fimAno, m_fornecedores.meses[11].fim);
        struct Linha
        {
            QString obra;
            QDate dia;
            double valor;
            qint64 fornecedor;
            bool conta; // its invoice stands
        };
        std::vector<Linha> linhas;
        std::vector<QString> codigos;
        {
            db::RowReader r(m_base, anuaisLinhasEDocumentos(m_base), anuaisIntervalo(de, ate));
            TiposDocumento tipos;
            DiasLidos dias, diasDocumentos, diasSemTipo;
            const int semTipo = tipos.numero(QString());
            // A line comes once per document it may be of, one row after another; the first of its
            // rows tells whether it is kept.
            std::optional<qint64> ultimoId;
            bool guardada = false;
            std::optional<ChaveDocumento> chave; // of the line kept, when it names a document
            while (r.next()) {
                const qint64 id = r.toLong(0);
                if (ultimoId != id) {
                    ultimoId = id;
                    Linha l{r.toText(1), dias(r, 2, 7), r.toDouble(3), r.toLong(4), false};
                    guardada = l.dia.isValid() && !l.obra.isEmpty();
                    if (!guardada)
                        continue;
                    if (l.dia >= inicioObras && l.dia <= fimAno && m_indice.try_emplace(anuaisChave(l.obra), int(codigos.size())).second)
                        codigos.push_back(l.obra.trimmed());
                    chave.reset();
                    if (!r.isNull(4) && !r.isNull(5))
                        chave = tipos.chave(l.fornecedor, r.toText(6), r.toLong(5), l.dia);
                    linhas.push_back(std::move(l));
                }
                if (!guardada || !chave || linhas.back().conta)
                    continue;
                // Its document of its own year, or one stored without a readable date (year 0).
                const auto doAno = [&](int ano) { return ano == chave->ano || ano == 0; };
                linhas.back().conta = (!r.isNull(8) && tipos.numero(r.toText(9)) == chave->tipo && doAno(AnoDocumento(diasDocumentos(r, 10, 11))))
                                      || (!r.isNull(12) && semTipo == chave->tipo && doAno(AnoDocumento(diasSemTipo(r, 13, 14))));
            }
        }
        // No order is asked of the file: the works are listed by code, which reads the same every time.
        std::vector<int> ordem(codigos.size());
        for (std::size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = int(i);
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return codigos[std::size_t(a)].compare(codigos[std::size_t(b)], Qt::CaseInsensitive) < 0; });
        m_res.obras.resize(codigos.size());
        std::vector<int> novaPosicao(codigos.size());
        for (std::size_t i = 0; i < ordem.size(); ++i) {
            m_res.obras[i].codigo = codigos[std::size_t(ordem[i])];
            novaPosicao[std::size_t(ordem[i])] = int(i);
        }
        for (auto &[chave, i] : m_indice)
            i = novaPosicao[std::size_t(i)];
        if (codigos.empty())
            return;

        leMaoObraSub();
        for (const Linha &l : linhas) {
            const int o = obra(l.obra);
            const int m = m_fornecedores.mes(l.dia);
            if (o < 0 || m < 0 || m >= m_res.mesesCalculados || !l.conta)
                continue;
            MesObra &mes = m_res.obras[std::size_t(o)].meses[std::size_t(m)];
            mes.debitos += l.valor;
            if (m_maoObraSub.contains({o, l.fornecedor}))
                mes.maoObraSub += l.valor;
        }
    }

    // A supplier provides labour on a work when the first supply of that work and supplier is
    // marked so; read once for every work of the load.
    void leMaoObraSub()
    {
        if (!m_base.hasTable(QStringLiteral("Fornecimentos")) || !m_base.hasField(QStringLiteral("Fornecimentos"), QStringLiteral("fornecedordemo")))
            return;
        std::unordered_set<Chave, HashChave> vistos;
        db::RowReader r(m_base, QStringLiteral("SELECT obra, fornecedor, fornecedordemo FROM Fornecimentos ORDER BY ID"));
        while (r.next()) {
            const int o = obra(r.toText(0));
            if (o < 0 || r.isNull(1) || !vistos.insert({o, r.toLong(1)}).second)
                continue;
            if (!r.isNull(2) && r.toBool(2))
                m_maoObraSub.insert({o, r.toLong(1)});
        }
    }

    void leIndiretos()
    {
        m_indiretos.assign(m_res.obras.size(), std::nullopt);
        if (!m_base.hasField(QStringLiteral("Obras"), QStringLiteral("CustosIndiretos")))
            return;
        std::vector<bool> vista(m_res.obras.size(), false);
        db::RowReader r(m_base, QStringLiteral("SELECT obra, CustosIndiretos FROM Obras ORDER BY ID"));
        while (r.next()) {
            const int o = obra(r.toText(0));
            if (o < 0 || vista[std::size_t(o)])
                continue;
            vista[std::size_t(o)] = true;
            // Written on any machine, with either decimal separator; an empty one charges nothing.
            if (!r.isNull(1))
                m_indiretos[std::size_t(o)] = FuncoesPublicas::LeNumeroTexto(r.toText(1));
        }
    }

    // Labour and equipment count in the calendar month of their row.
    void leMaoObra()
    {
        const QString tabela = QStringLiteral("ObrasMensal");
        if (!m_base.hasTable(tabela))
            return;
        const auto campo = [&](const char *nome) {
            return m_base.hasField(tabela, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(m_base, QStringLiteral("SELECT obra, data, %1, %2 FROM ObrasMensal WHERE data >= ? AND data < ?")
                                    .arg(campo("custosmo"), campo("custoseq")),
                        anuaisIntervalo(QDate(m_pedido.ano, 1, 1), QDate(m_pedido.ano, 12, 31)));
        while (r.next()) {
            const int o = obra(r.toText(0));
            const QDate dia = r.toDay(1);
            if (o < 0 || !dia.isValid() || dia.year() != m_pedido.ano || dia.month() > m_res.mesesCalculados)
                continue;
            MesObra &mes = m_res.obras[std::size_t(o)].meses[std::size_t(dia.month() - 1)];
            mes.maoObra += r.toDouble(2);
            mes.equipamentos += r.toDouble(3);
        }
    }

    // The works' credits, each entry in the month whose client window holds its day.
    void leCreditos()
    {
        const std::unique_ptr<ResultadosMensais::FonteClientes> fonte =
            m_pedido.fonte == Fonte::Proprias ? std::unique_ptr<ResultadosMensais::FonteClientes>(std::make_unique<ResultadosMensais::ClientesProprios>())
                                              : std::make_unique<LancamentosLedgora::ClientesLedgora>(m_pedido.pastaEmpresa);
        const CreditosObra::Creditos creditos = CreditosObra::Creditos::Le(m_base, *fonte);
        for (const CreditosObra::Credito &e : creditos.Entradas())
            if (e.conta)
                somaCliente(e.obra, e.data.date(), e.valor);
    }

    void somaCliente(const QString &codigo, const QDate &dia, double creditos) { somaCliente(obra(codigo), dia, creditos); }

    void somaCliente(int o, const QDate &dia, double creditos)
    {
        const int m = m_clientes.mes(dia);
        if (o < 0 || m < 0 || m >= m_res.mesesCalculados)
            return;
        m_clienteMes[std::size_t(o)][std::size_t(m)] += creditos;
    }

    // Indirect costs on the credits, the debits, and the year-to-date cells.
    void fecha()
    {
        for (std::size_t o = 0; o < m_res.obras.size(); ++o) {
            Obra &obra = m_res.obras[o];
            double c = 0, d = 0;
            for (int m = 0; m < m_res.mesesCalculados; ++m) {
                MesObra &mes = obra.meses[std::size_t(m)];
                mes.creditos = m_clienteMes[o][std::size_t(m)];
                mes.indiretos = m_indiretos[o] ? mes.creditos * *m_indiretos[o] / 100 : 0;
                // The supplier lines are already in the debits.
                mes.debitos += mes.indiretos + mes.maoObra + mes.equipamentos;
                m_res.custoMaoObraTotal = mes.maoObra;
                m_res.custoEquipamentosTotal = mes.equipamentos;
                mes.maoObra += mes.equipamentos;
                c += mes.creditos;
                d += mes.debitos;
                obra.celula[std::size_t(m)] = c - d;
            }
        }
    }

    const db::Database &m_base;
    const Pedido &m_pedido;
    const Janelas m_clientes;
    const Janelas m_fornecedores;
    Resultado m_res;
    std::unordered_map<QString, int> m_indice;
    std::unordered_set<Chave, HashChave> m_maoObraSub; // (work, supplier)
    std::vector<std::optional<double>> m_indiretos;
    std::vector<std::array<double, 12>> m_clienteMes;
};

} // namespace

QString LegendaTotal(int linha)
{
    return linha >= 0 && linha < NumTotais ? Linguagens2::Traduz(anuaisLegendas[linha]) : QString();
}

QString TextoTotal(int linha, double valor)
{
    const QString texto = FuncoesPublicas::FormataNumero(valor, 0);
    return linha == PercentagemMaoObra ? texto + QLatin1Char('%') : texto;
}

int MesesCalculados(int ano, int dc, const QDate &hoje)
{
    int n = 0;
    while (n < 12 && ResultadosMensais::JanelaDiferimento(QDate(ano, n + 1, 1), dc).inicio <= hoje)
        ++n;
    return n;
}

Resultado Calcula(const db::Database &base, const Pedido &pedido)
{
    return Calculo(base, pedido).corre();
}

void CalculaTotais(Resultado &res)
{
    for (auto &linha : res.totais)
        linha.fill(std::nullopt);
    double l = 0, c = 0;
    std::optional<double> saldoAnterior;
    for (int m = 0; m < 12; ++m) {
        const std::size_t i = std::size_t(m);
        // The cells as shown, each in whole units, summed in 64 bits.
        qint64 unidades = 0;
        MesObra soma;
        for (const Obra &o : res.obras) {
            if (const auto &v = o.celula[i])
                unidades += FuncoesPublicas::EmUnidades(*v, 0).value_or(0);
            const MesObra &x = o.meses[i];
            soma.creditos += x.creditos;
            soma.debitos += x.debitos;
            soma.indiretos += x.indiretos;
            soma.maoObra += x.maoObra;
            soma.maoObraSub += x.maoObraSub;
        }
        const double a = double(unidades);
        // The previous column's balance as shown; blank counts as 0.
        const double saldoMesAnterior = saldoAnterior.value_or(0);
        saldoAnterior.reset();
        if (a == 0)
            continue;
        res.totais[Creditos][i] = soma.creditos;
        res.totais[Debitos][i] = soma.debitos;
        res.totais[Indiretos][i] = soma.indiretos;
        res.totais[MaoObra][i] = soma.maoObra;
        res.totais[MaoObraSub][i] = soma.maoObraSub;
        res.totais[SaldoAcumulado][i] = a;
        saldoAnterior = a;
        l += soma.maoObra + soma.maoObraSub;
        c += soma.creditos;
        if (c != 0) {
            res.totais[PercentagemMaoObra][i] = 100 * l / c;
            res.totais[SaldoMes][i] = a - saldoMesAnterior;
        }
    }
}

} // namespace ResultadosAnuais
