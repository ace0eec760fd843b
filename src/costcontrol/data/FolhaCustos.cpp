#include "costcontrol/data/FolhaCustos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/GanhoNegociacao.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "firm/TabelasExternas.h"
#include "platform/db/DbError.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace FolhaCustos {

namespace {

constexpr int CorValoresAdjudicacao = RGB(240, 240, 220);
constexpr int CorValoresOrcamento = RGB(240, 240, 230);
constexpr int CorPorConferir = RGB(255, 0, 0);
constexpr int CorSemFornecedor = RGB(255, 255, 192);
constexpr int CorLimiteMaoObra = RGB(230, 180, 130);
constexpr int CorNaoAutorizado = RGB(192, 0, 0);
constexpr int CorAvaliado = RGB(170, 170, 170);
constexpr int CorAtrasoExecucao = RGB(230, 170, 170);
constexpr int CorAtrasoCompra = RGB(230, 140, 140);
constexpr int CorMarcaBoa = RGB(180, 250, 180);

// An amount in whole units, as the sheet shows it: totals add amounts as shown.
qint64 folhaUnidades(double valor)
{
    return FuncoesPublicas::EmUnidades(valor, 0).value_or(0);
}

std::optional<double> folhaNumero(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

struct FolhaFornecimento
{
    qint64 id = 0;
    qint64 fornecedor = 0;
    std::optional<qint64> encomenda;
    db::Value nome;
    db::Value adjudicacao;
    db::Value orcamento;
    db::Value autorizacao;
    db::Value qualidade;
    db::Value seguranca;
    bool maoObra = false;
    bool eFornecedor = false;
};

struct FolhaAvaliacao
{
    bool atrasoExecucao = false;
    bool atrasoCompra = false;
};

using ChaveEncomenda = std::pair<qint64, qint64>;

// What the supplier and supply rows are built from, read once per load or refresh.
struct FolhaDados
{
    explicit FolhaDados(const Pedido &p) : pedido(p) {}

    const Pedido &pedido;
    std::vector<FolhaFornecimento> fornecimentos; // by supplier, order number and ID
    std::map<ChaveEncomenda, std::size_t> porEncomenda; // the first record of each pair
    // The supplier register, read once for every work of a load.
    std::shared_ptr<const std::unordered_map<qint64, QString>> nomes = std::make_shared<const std::unordered_map<qint64, QString>>();
    std::map<ChaveEncomenda, QString> datasEncomendas;
    std::unordered_map<qint64, FolhaAvaliacao> avaliacoes; // evaluated at this work
    std::unordered_map<qint64, double> medias;

    const FolhaFornecimento *procura(qint64 fornecedor, qint64 encomenda) const
    {
        const auto it = porEncomenda.find({fornecedor, encomenda});
        return it == porEncomenda.end() ? nullptr : &fornecimentos[it->second];
    }

    QString dataEncomenda(qint64 fornecedor, const std::optional<qint64> &encomenda) const
    {
        if (!encomenda)
            return {};
        const auto it = datasEncomendas.find({fornecedor, *encomenda});
        return it == datasEncomendas.end() ? QString() : it->second;
    }

    // The supplier's evaluation before its name, in the outside mode and once the evaluation rule
    // is there to ask.
    QString prefixo(qint64 fornecedor)
    {
        if (pedido.modoControloCustos || !pedido.mediaAvaliacao)
            return {};
        auto it = medias.find(fornecedor);
        if (it == medias.end())
            it = medias.emplace(fornecedor, pedido.mediaAvaliacao(fornecedor)).first;
        if (it->second == 0)
            return QStringLiteral("|---| ");
        return QLatin1Char('|') + FuncoesPublicas::FormataNumero(it->second, 1) + QStringLiteral("| ");
    }
};

bool folhaTemTabela(const db::Database &base, const char *tabela)
{
    return base.hasTable(QString::fromLatin1(tabela));
}

// The works a load reads together: the condition that selects their rows, its values, and the
// places in the load of the works a stored code names (one work's code named twice, both).
class FolhaObras
{
public:
    explicit FolhaObras(const QStringList &obras) : m_quantas(int(obras.size()))
    {
        for (int i = 0; i < obras.size(); ++i) {
            m_valores.push_back(RegraCodigoObra::Parametro(obras[i]));
            m_lugares[RegraCodigoObra::Chave(obras[i])].push_back(std::size_t(i));
        }
    }
    QString sql(const char *campo) const { return RegraCodigoObra::SqlEm(QString::fromLatin1(campo), m_quantas); }
    // For a table with many rows to the work (RegraCodigoObra::SqlEmTabela).
    QString sql(const db::Database &base, const char *tabela, const char *campo) const
    {
        return RegraCodigoObra::SqlEmTabela(base, QString::fromLatin1(tabela), QString::fromLatin1(campo), m_quantas);
    }
    const db::Params &valores() const { return m_valores; }
    std::size_t quantas() const { return std::size_t(m_quantas); }
    template <class Faz>
    void cada(const QString &codigo, Faz faz) const
    {
        const auto lugar = m_lugares.constFind(RegraCodigoObra::Chave(codigo));
        if (lugar != m_lugares.cend())
            for (const std::size_t i : lugar.value())
                faz(i);
    }

private:
    int m_quantas;
    db::Params m_valores;
    QHash<QString, std::vector<std::size_t>> m_lugares;
};

// An order's date as the sheet shows it; a text that is no date is shown as stored.
QString folhaDataEncomenda(const db::Value &v)
{
    if (v.type() == db::Value::Type::Date)
        return v.toDate().date().toString(QStringLiteral("dd-MM-yyyy"));
    const QString texto = v.toText().trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate dia = QDate::fromString(texto.left(10), QString::fromLatin1(formato));
        if (dia.isValid())
            return dia.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return texto;
}

db::AheadRead folhaLeituraFornecimentos(const FolhaObras &obras)
{
    return {QStringLiteral("SELECT * FROM Fornecimentos WHERE %1 ORDER BY Fornecedor, NEncomenda, ID").arg(obras.sql("obra")), obras.valores()};
}

void folhaLeFornecimentos(const db::Database &base, const FolhaObras &obras, std::vector<FolhaDados> &dados)
{
    const db::AheadRead leitura = folhaLeituraFornecimentos(obras);
    db::RowReader r(base, leitura.sql, leitura.params);
    const int cObra = r.column(QStringLiteral("obra"));
    const int cId = r.column(QStringLiteral("ID")), cFornecedor = r.column(QStringLiteral("Fornecedor")),
              cEncomenda = r.column(QStringLiteral("NEncomenda")), cNome = r.column(QStringLiteral("FORNECIMENTO")),
              cAdj = r.column(QStringLiteral("valoradjudicacao")), cOrc = r.column(QStringLiteral("valororcamento")),
              cAut = r.column(QStringLiteral("autorizacaonome")), cQual = r.column(QStringLiteral("qualidade")),
              cSeg = r.column(QStringLiteral("seguranca")), cMo = r.column(QStringLiteral("fornecedordemo")),
              cEf = r.column(QStringLiteral("EFornecedor"));
    while (r.next()) {
        FolhaFornecimento f;
        f.id = r.toLong(cId);
        f.fornecedor = r.toLong(cFornecedor);
        if (!r.isNull(cEncomenda))
            f.encomenda = r.toLong(cEncomenda);
        f.nome = r.value(cNome);
        f.adjudicacao = r.value(cAdj);
        f.orcamento = r.value(cOrc);
        f.autorizacao = r.value(cAut);
        f.qualidade = r.value(cQual);
        f.seguranca = r.value(cSeg);
        f.maoObra = r.toBool(cMo);
        f.eFornecedor = r.toBool(cEf);
        obras.cada(r.toText(cObra), [&](std::size_t i) {
            FolhaDados &d = dados[i];
            if (f.encomenda)
                d.porEncomenda.emplace(ChaveEncomenda{f.fornecedor, *f.encomenda}, d.fornecimentos.size());
            d.fornecimentos.push_back(f);
        });
    }
}

db::AheadRead folhaLeituraEncomendas(const FolhaObras &obras)
{
    return {QStringLiteral("SELECT Fornecedor, NEncomenda, ne8, obra FROM Encomendas WHERE %1 ORDER BY ID").arg(obras.sql("obra")), obras.valores()};
}

void folhaLeEncomendas(const db::Database &base, const FolhaObras &obras, std::vector<FolhaDados> &dados)
{
    const db::AheadRead leitura = folhaLeituraEncomendas(obras);
    db::RowReader r(base, leitura.sql, leitura.params);
    while (r.next()) {
        if (r.isNull(1))
            continue;
        const ChaveEncomenda chave{r.toLong(0), r.toLong(1)};
        obras.cada(r.toText(3), [&](std::size_t i) {
            // The first order of a supply is its order; a later one leaves it as it was.
            FolhaDados &d = dados[i];
            if (!d.datasEncomendas.count(chave))
                d.datasEncomendas.emplace(chave, r.isNull(2) ? QString() : folhaDataEncomenda(r.value(2)));
        });
    }
}

QString folhaNomesSql()
{
    return QStringLiteral("SELECT fornecedor, nomefornecedor FROM Fornecedores ORDER BY ID");
}

void folhaLeNomes(const db::Database &base, std::vector<FolhaDados> &dados)
{
    if (!folhaTemTabela(base, "Fornecedores"))
        return;
    auto nomes = std::make_shared<std::unordered_map<qint64, QString>>();
    db::RowReader r(base, folhaNomesSql());
    while (r.next())
        nomes->emplace(r.toLong(0), r.toText(1));
    for (FolhaDados &d : dados)
        d.nomes = nomes;
}

// The suppliers evaluated at this work, from the firm's evaluation file. A firm without that
// file, or with an older table that does not say the work, has no evaluations to mark.
// Every work's in one query: a work's rows name its code as the file's texts compare, letter case
// aside.
void folhaLeAvaliacoes(std::vector<FolhaDados> &dados)
{
    if (dados.empty() || dados.front().pedido.modoControloCustos)
        return;
    const QString caminho = EsquemaControloCustos::CaminhoFicheiroFirma(EsquemaControloCustos::Base::Avaliacao, dados.front().pedido.pastaControlo);
    if (!BasesFirma::Existe(caminho))
        return;
    const db::Database aval = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    const QString tabela = QStringLiteral("Avaliacao");
    if (!aval.hasTable(tabela) || !aval.hasField(tabela, QStringLiteral("obra"))
        || !aval.hasField(tabela, QStringLiteral("fornecedor")))
        return;
    const auto campo = [&](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        return aval.hasField(tabela, n) ? aval.quotedField(tabela, n) : QStringLiteral("NULL");
    };
    QStringList marcas;
    db::Params valores;
    QHash<QString, std::vector<std::size_t>> lugares;
    for (std::size_t i = 0; i < dados.size(); ++i) {
        marcas << QStringLiteral("?");
        valores.push_back(dados[i].pedido.obra);
        lugares[dados[i].pedido.obra.toCaseFolded()].push_back(i);
    }
    db::RowReader r(aval,
                    QStringLiteral("SELECT fornecedor, %1, %2, obra FROM %3 WHERE obra IN (%4)")
                        .arg(campo("atrasonaexecucao"), campo("atrasonacompra"), aval.quotedTable(tabela), marcas.join(QStringLiteral(", "))),
                    valores);
    while (r.next())
        for (const std::size_t i : lugares.value(r.toText(3).toCaseFolded()))
            dados[i].avaliacoes.emplace(r.toLong(0), FolhaAvaliacao{r.toBool(1), r.toBool(2)});
}

// What each work's supplier and supply rows are built from, by the requests of the works (their
// codes read together), in their order.
std::vector<FolhaDados> folhaLeDados(const db::Database &base, const std::vector<Pedido> &pedidos, const FolhaObras &obras)
{
    std::vector<FolhaDados> dados;
    for (const Pedido &p : pedidos)
        dados.emplace_back(p);
    folhaLeFornecimentos(base, obras, dados);
    folhaLeEncomendas(base, obras, dados);
    folhaLeNomes(base, dados);
    folhaLeAvaliacoes(dados);
    return dados;
}

void pintaFundo(Linha &l, int c1, int c2, int cor)
{
    std::fill(l.fundo.begin() + c1, l.fundo.begin() + c2 + 1, cor);
}

void pintaTexto(Linha &l, int c1, int c2, int cor)
{
    std::fill(l.texto.begin() + c1, l.texto.begin() + c2 + 1, cor);
}

// The award and budget cells' shades, and the debit in red until its documents are checked.
void pintaValores(Linha &l)
{
    l.fundo[ColAdjudicacao] = CorValoresAdjudicacao;
    l.fundo[ColOrcamento] = CorValoresOrcamento;
    l.texto[ColDebitos] = l.documentosConferidos ? 0 : CorPorConferir;
}

void pintaMarcas(Linha &l, const FolhaFornecimento &r)
{
    if (!r.qualidade.isNull()) {
        switch (r.qualidade.toLong()) {
        case 0: l.fundo[ColQualidade] = RGB(255, 0, 0); break;
        case 1: l.fundo[ColQualidade] = RGB(0, 255, 0); break;
        case 2: l.fundo[ColQualidade] = CorMarcaBoa; break;
        default: break;
        }
    }
    if (!r.seguranca.isNull()) {
        switch (r.seguranca.toLong()) {
        case 0: l.fundo[ColSeguranca] = RGB(255, 0, 0); break;
        case 1: l.fundo[ColSeguranca] = RGB(255, 255, 0); break;
        case 2: l.fundo[ColSeguranca] = RGB(0, 255, 0); break;
        case 3: l.fundo[ColSeguranca] = CorMarcaBoa; break;
        default: break;
        }
    }
    if (r.eFornecedor)
        l.fundo[ColSeguranca] = CorMarcaBoa;
}

// Fills a supplier or supply row from the supply record of the supplier and order number: its
// name, award, budget, gain, marks, the authorisation colour and, in the outside mode, the
// evaluation at this work. Nothing for a supplier of 0 or a pair without a record.
const FolhaFornecimento *preencheFornecimento(Linha &l, const FolhaDados &d, qint64 fornecedor, qint64 encomenda)
{
    if (fornecedor == 0)
        return nullptr;
    const FolhaFornecimento *r = d.procura(fornecedor, encomenda);
    if (!r)
        return nullptr;
    l.idFornecimento = r->id;
    if (!r->nome.isNull())
        l.fornecimento = r->nome.toText();
    const bool comAdjudicacao = !r->adjudicacao.isNull() && r->adjudicacao.toDouble() != 0;
    const bool comOrcamento = !r->orcamento.isNull() && r->orcamento.toDouble() != 0;
    if (comAdjudicacao || comOrcamento) {
        if (!r->adjudicacao.isNull())
            l.adjudicacao = r->adjudicacao.toDouble();
        if (!r->orcamento.isNull())
            l.orcamento = r->orcamento.toDouble();
        if (!r->adjudicacao.isNull() && !r->orcamento.isNull()) {
            // A row without a gain shows 0 and stays out of the sums.
            const std::optional<double> ganho = GanhoNegociacao::Vgn(*l.adjudicacao, l.orcamento);
            l.contaValores = ganho.has_value();
            l.ganho = ganho.value_or(0.0);
        }
        pintaMarcas(l, *r);
    }
    const bool semAutorizacao = r->autorizacao.type() == db::Value::Type::Text && r->autorizacao.toText().isEmpty();
    pintaTexto(l, ColAdjudicacao, ColOrcamento, semAutorizacao ? CorNaoAutorizado : 0);
    if (!d.pedido.modoControloCustos) {
        const auto it = d.avaliacoes.find(fornecedor);
        if (it != d.avaliacoes.end()) {
            pintaFundo(l, ColAdjudicacao, ColOrcamento, CorAvaliado);
            l.chave = QStringLiteral("C-");
            if (it->second.atrasoExecucao)
                pintaFundo(l, ColAdjudicacao, ColOrcamento, CorAtrasoExecucao);
            if (it->second.atrasoCompra)
                pintaFundo(l, ColAdjudicacao, ColOrcamento, CorAtrasoCompra);
        }
    }
    return r;
}

// The name part of a key: the first nine characters of the name; for a row without a name,
// "ZZA" when it shows an award or a budget and "ZZB" otherwise.
QString parteNomeChave(const Linha &l)
{
    if (!l.nome.isEmpty())
        return l.nome.left(9);
    return l.adjudicacao || l.orcamento ? QStringLiteral("ZZA") : QStringLiteral("ZZB");
}

// What a row takes from its supply record goes before it is built again.
void limpaFornecimento(Linha &l)
{
    l.idFornecimento = 0;
    l.fornecimento.clear();
    l.adjudicacao.reset();
    l.orcamento.reset();
    l.ganho.reset();
    l.contaValores = false;
    l.maoObra = false;
    l.fundo.fill(SemCor);
    l.texto.fill(SemCor);
}

// A supplier row: its name, number and debit already set.
void montaFornecedor(Linha &l, const FolhaDados &d)
{
    limpaFornecimento(l);
    l.encomenda = 1;
    pintaValores(l);
    l.chave = QStringLiteral("B-") + l.nome.left(9);
    const FolhaFornecimento *r = preencheFornecimento(l, d, l.fornecedor, 1);
    l.dataEncomenda = d.dataEncomenda(l.fornecedor, l.encomenda);
    l.chave += parteNomeChave(l);
    l.maoObra = r && r->maoObra;
    if (l.maoObra)
        l.chave.prepend(QStringLiteral("AC-"));
}

// A supply row from its record.
void montaFornecimento(Linha &l, FolhaDados &d, const FolhaFornecimento &r)
{
    limpaFornecimento(l);
    l.tipo = Tipo::Fornecimento;
    l.fornecedor = r.fornecedor;
    l.codigo = QString::number(r.fornecedor);
    l.encomenda = r.encomenda;
    l.idFornecimento = r.id;
    pintaValores(l);
    l.fornecimento = r.nome.toText();
    l.nome.clear();
    l.prefixo.clear();
    if (r.fornecedor != 0) {
        const auto nome = d.nomes->find(r.fornecedor);
        if (nome != d.nomes->end()) {
            l.nome = nome->second;
            l.prefixo = d.prefixo(r.fornecedor);
        }
    }
    l.adjudicacao = folhaNumero(r.adjudicacao);
    l.orcamento = folhaNumero(r.orcamento);
    if (r.fornecedor == 0) {
        l.chave = QStringLiteral("A-");
        pintaFundo(l, ColFornecimento, NumColunas - 1, CorSemFornecedor);
    } else {
        l.chave = QStringLiteral("B-");
    }
    l.dataEncomenda = d.dataEncomenda(r.fornecedor, r.encomenda);
    if (r.fornecedor != 0 && r.encomenda)
        preencheFornecimento(l, d, r.fornecedor, *r.encomenda);
    l.chave += parteNomeChave(l);
    l.maoObra = r.maoObra;
    if (l.maoObra)
        l.chave.prepend(QStringLiteral("AC-"));
    if (r.autorizacao.type() == db::Value::Type::Text && r.autorizacao.toText().isEmpty())
        pintaTexto(l, ColAdjudicacao, ColOrcamento, CorNaoAutorizado);
}

// ---- Clients -----------------------------------------------------------------------------------

// A document date as its stored text, which sorts as the dates do: thousands of lines are
// compared without making a date of each.
QString folhaDataOrdenavel(const char *campo)
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(QString::fromLatin1(campo));
}

// A read of lines (l) with the documents (f) of their party, number and type, from juncao, which
// writes it for a match of the types; valores are its values. A line without a type belongs to
// the document without one: the two matches are read as two joins, each of which a server finds
// by its index of the documents, where one join on the types being not distinct is planned as a
// sort of every document of the firm.
db::AheadRead folhaLinhasComDocumentos(const std::function<QString(const QString &tipos)> &juncao, const db::Params &valores)
{
    db::Params duas = valores;
    duas.insert(duas.end(), valores.begin(), valores.end());
    return {juncao(QStringLiteral("l.tipodocumento = f.tipo")) + QStringLiteral(" UNION ALL ")
                + juncao(QStringLiteral("l.tipodocumento IS NULL AND f.tipo IS NULL")),
            duas};
}

// The name a party's latest document gives it: by date, then by record; an undated document only
// when no dated one names it.
struct FolhaNomeRecente
{
    QString nome;
    QString data;
    qint64 id = -1;

    void ve(const QString &outroNome, const QString &outraData, qint64 outroId)
    {
        if (id >= 0 && (outraData < data || (outraData == data && outroId < id)))
            return;
        nome = outroNome;
        data = outraData;
        id = outroId;
    }
};

struct FolhaCliente
{
    QString codigo; // as column 5 shows it, and as the work's credits name it
    QString nome;
};

bool folhaTemClientes(const db::Database &base)
{
    return folhaTemTabela(base, "ListaFornecimentosClientes") && folhaTemTabela(base, "FaturasClientes");
}

db::AheadRead folhaLeituraClientes(const FolhaObras &obras)
{
    return folhaLinhasComDocumentos(
        [&](const QString &tipos) {
            return QStringLiteral("SELECT l.cliente, f.nomecliente, %1, f.ID, l.obra "
                                  "FROM ListaFornecimentosClientes AS l INNER JOIN FaturasClientes AS f "
                                  "ON l.nfornecimento = f.nfatura AND l.cliente = f.cliente AND %2 AND %3 "
                                  "WHERE %4")
                .arg(folhaDataOrdenavel("f.data"), tipos,
                     EsquemaControloCustos::LinhaNoAnoDoDocumento(QStringLiteral("l"), QStringLiteral("f")), obras.sql("l.obra"));
        },
        obras.valores());
}

// The clients of the database's own documents at the work: one per client number, named as its
// latest document names it. A line belongs to the document of its client, type and number.
std::vector<std::vector<FolhaCliente>> folhaClientesProprios(const db::Database &base, const FolhaObras &obras)
{
    std::vector<std::vector<FolhaCliente>> clientes(obras.quantas());
    if (!folhaTemClientes(base))
        return clientes;
    const db::AheadRead leitura = folhaLeituraClientes(obras);
    db::RowReader r(base, leitura.sql, leitura.params);
    std::vector<std::map<qint64, FolhaNomeRecente>> nomes(obras.quantas());
    while (r.next())
        obras.cada(r.toText(4), [&](std::size_t i) { nomes[i][r.toLong(0)].ve(r.toText(1), r.toText(2), r.toLong(3)); });
    for (std::size_t i = 0; i < nomes.size(); ++i)
        for (const auto &[codigo, nome] : nomes[i])
            clientes[i].push_back({QString::number(codigo), nome.nome});
    return clientes;
}

QString folhaTextoCodigo(const xbase::Row &row, int coluna)
{
    const db::Value v = row.value(coluna);
    if (row.column(coluna).isNumeric()) {
        const double n = v.toDouble();
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
    return v.toText().trimmed();
}

// The clients of the outside program's stock postings at each work, in one pass for them all: one
// per client code, in the order of the codes, named by the first client record of that code.
std::vector<std::vector<FolhaCliente>> folhaClientesExternos(const Pedido &p, const QStringList &obras)
{
    const xbase::Table postings = xbase::Table::open(p.pastaEmpresa, QStringLiteral("stkcc1"));
    const xbase::Table clientes = xbase::Table::open(p.pastaEmpresa, QStringLiteral("cl01"));
    const int cCodigo = postings.requireColumn(QStringLiteral("codigo")), cCf = postings.requireColumn(QStringLiteral("cf")),
              cCodcf = postings.requireColumn(QStringLiteral("codcf"));
    const int cCliente = clientes.requireColumn(QStringLiteral("codigo")), cNome = clientes.requireColumn(QStringLiteral("nome1"));
    // Codes compare as numbers when either table holds them as numbers.
    const bool numero = postings.column(cCodcf).isNumeric() || clientes.column(cCliente).isNumeric();

    struct Cliente
    {
        QString codigo;
        db::Value ordem;
    };
    // Each work's clients by code, under the first work of its code.
    std::vector<std::unordered_map<std::string, Cliente>> vistos(std::size_t(obras.size()));
    std::unordered_map<std::string, std::optional<QString>> nomes;
    const LancamentosLedgora::MesmaObra daObra(obras);
    postings.scan([&](const xbase::Row &row) {
        if (!xbase::sameText(row, cCf, u"C"))
            return true;
        const int obra = daObra.qual(row, cCodigo);
        if (obra < 0)
            return true;
        std::string chave;
        xbase::appendCodeKey(row, cCodcf, numero, chave);
        std::unordered_map<std::string, Cliente> &daquela = vistos[std::size_t(obra)];
        if (daquela.find(chave) == daquela.end()) {
            Cliente c;
            c.codigo = folhaTextoCodigo(row, cCodcf);
            c.ordem = postings.column(cCodcf).isNumeric() ? db::Value(row.number(cCodcf)) : db::Value(c.codigo);
            nomes.try_emplace(chave);
            daquela.emplace(std::move(chave), std::move(c));
        }
        return true;
    });
    if (!nomes.empty()) {
        clientes.scan([&](const xbase::Row &row) {
            std::string chave;
            xbase::appendCodeKey(row, cCliente, numero, chave);
            const auto it = nomes.find(chave);
            if (it != nomes.end() && !it->second)
                it->second = row.value(cNome).toText().trimmed();
            return true;
        });
    }
    std::vector<std::vector<FolhaCliente>> resultado(vistos.size());
    for (int i = 0; i < obras.size(); ++i) {
        // A work named twice, or under another spelling of its code, has the first one's clients.
        const int primeira = daObra.qual(obras[i]);
        if (primeira != i) {
            resultado[std::size_t(i)] = resultado[std::size_t(primeira)];
            continue;
        }
        std::vector<std::pair<const std::string *, const Cliente *>> ordem;
        for (const auto &[chave, c] : vistos[std::size_t(i)])
            ordem.emplace_back(&chave, &c);
        std::sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
            if (a.second->ordem.isNumeric() && b.second->ordem.isNumeric())
                return a.second->ordem.toDouble() < b.second->ordem.toDouble();
            return a.second->codigo < b.second->codigo;
        });
        for (const auto &[chave, c] : ordem)
            resultado[std::size_t(i)].push_back({c->codigo, nomes.at(*chave).value_or(QString())});
    }
    return resultado;
}

QString folhaFicheiroEmpresa(const Pedido &p)
{
    return fs::pathInFolder(p.pastaEmpresa, QStringLiteral("stk01.dbf"));
}

bool folhaEmpresaAcessivel(const Pedido &p)
{
    // No folder set: nothing to look for, and nothing to retry.
    if (p.pastaEmpresa.trimmed().isEmpty())
        return false;
    const QString ficheiro = folhaFicheiroEmpresa(p);
    return QFileInfo::exists(ficheiro) || (p.tentaAcesso && p.tentaAcesso(ficheiro));
}

// Whether the sheets read their clients from the database's own tables with nothing to ask the
// user first: a firm without the outside program, or one whose company folder is there.
bool folhaClientesPropriosSemPergunta(const Pedido &p)
{
    return p.modoControloCustos && (p.pastaEmpresa.trimmed().isEmpty() || QFileInfo::exists(folhaFicheiroEmpresa(p)));
}

// Client and correction rows; the client total. The credits are the work's, each client's row
// the sum of its entries; a correction that does not count is shown in red. The total is the
// rows' exact sum, the credits unit's figure, not a sum of rows rounded one by one: the rows
// that count show their whole units so that they add up to it as shown.
double folhaClientes(Folha &folha, const Pedido &p, const std::vector<FolhaCliente> &clientes, const CreditosObra::Creditos &creditos)
{
    // A client has a row when the work's credits hold its documents (over the own tables, when
    // they add to something); its credit is what of them counts.
    struct PorCliente
    {
        double credito = 0;
        double documentos = 0;
    };
    std::unordered_map<QString, PorCliente> porCliente;
    for (const CreditosObra::Credito &e : creditos.Entradas()) {
        if (e.origem != CreditosObra::Credito::Origem::Documento)
            continue;
        PorCliente &c = porCliente[e.cliente];
        c.documentos += e.valor;
        if (e.conta)
            c.credito += e.valor;
    }
    std::vector<std::size_t> contam; // the rows of the total, in the order they were added
    for (const FolhaCliente &c : clientes) {
        const auto soma = porCliente.find(c.codigo);
        const bool comLinha = soma != porCliente.end() && (!p.modoControloCustos || soma->second.documentos != 0);
        // Only the documents still awaiting their check are listed: the clients' figures are not.
        if (p.apenasPorConferir || !comLinha)
            continue;
        Linha l;
        l.tipo = Tipo::Cliente;
        l.nome = c.nome;
        l.codigo = c.codigo;
        l.credito = soma->second.credito;
        contam.push_back(folha.linhas.size());
        folha.linhas.push_back(std::move(l));
    }
    for (const CreditosObra::Credito &e : creditos.Entradas()) {
        if (e.origem != CreditosObra::Credito::Origem::Correcao)
            continue;
        Linha l;
        l.tipo = Tipo::Correccao;
        l.nome = e.cliente + QStringLiteral(" (") + e.descricao + QLatin1Char(')');
        l.credito = e.valor;
        if (e.conta)
            contam.push_back(folha.linhas.size());
        else
            pintaTexto(l, ColFixa, NumColunas - 1, CorPorConferir);
        folha.linhas.push_back(std::move(l));
    }
    // Each row shows the whole units its running total adds to those before it: the shown rows
    // differ from their credits by less than a unit and add up to the total rounded.
    double total = 0;
    qint64 mostrado = 0;
    for (const std::size_t i : contam) {
        Linha &l = folha.linhas[i];
        total += *l.credito;
        const qint64 ate = folhaUnidades(total);
        l.creditoMostrado = double(ate - mostrado);
        mostrado = ate;
    }
    return total;
}

// What a sheet takes of its work's record: the indirect-cost percentage and the figures other
// windows read.
struct FolhaRegistoObra
{
    double percentagem = 0;
    ValoresObra valores;
};

// The columns of a works record a sheet reads, found once for a read's rows.
struct FolhaColunasObra
{
    explicit FolhaColunasObra(const db::RowReader &r)
        : indirectos(r.column(QStringLiteral("CustosIndiretos"))), limite(r.column(QStringLiteral("LIMITECUSTOSMO"))),
          adjudicacao(r.column(QStringLiteral("valoradjudicacao"))), mais(r.column(QStringLiteral("valortrabalhosamais"))),
          inicio(r.column(QStringLiteral("datainicio"))), prazo(r.column(QStringLiteral("prazo"))),
          prorrogacao(r.column(QStringLiteral("prazoprorrogacao")))
    {
    }
    int indirectos, limite, adjudicacao, mais, inicio, prazo, prorrogacao;
};

FolhaRegistoObra folhaObra(const db::RowReader &r, const FolhaColunasObra &c)
{
    FolhaRegistoObra registo;
    ValoresObra &v = registo.valores;
    // Percentage and limit are texts typed on any machine: one that is no number counts nothing.
    registo.percentagem = FuncoesPublicas::LeNumeroTexto(r.toText(c.indirectos)).value_or(0);
    v.LimiteCustoMaoObra = FuncoesPublicas::LeNumeroTexto(r.toText(c.limite)).value_or(0);
    v.ValorAdjudicacaoTotal = r.toDouble(c.adjudicacao) + r.toDouble(c.mais);
    if (!r.isNull(c.inicio)) {
        v.DataInicioObra = r.value(c.inicio).toDate();
        v.DataFimObra = v.DataInicioObra.addDays(r.toLong(c.prazo) + r.toLong(c.prorrogacao));
    }
    return registo;
}

db::AheadRead folhaLeituraObras(const FolhaObras &obras)
{
    return {QStringLiteral("SELECT * FROM Obras WHERE %1 ORDER BY ID").arg(obras.sql("obra")), obras.valores()};
}

// The first record of each work, in the works' order; none for a work without one.
std::vector<std::optional<FolhaRegistoObra>> folhaObras(const db::Database &base, const FolhaObras &obras)
{
    std::vector<std::optional<FolhaRegistoObra>> registos(obras.quantas());
    const db::AheadRead leitura = folhaLeituraObras(obras);
    db::RowReader r(base, leitura.sql, leitura.params);
    const int cObra = r.column(QStringLiteral("obra"));
    const FolhaColunasObra colunas(r);
    while (r.next())
        obras.cada(r.toText(cObra), [&](std::size_t i) {
            if (!registos[i])
                registos[i] = folhaObra(r, colunas);
        });
    return registos;
}

struct FolhaDebito
{
    xbase::Sum total;
    FolhaNomeRecente nome;
    bool porConferir = false;
};

bool folhaConferida(const QString &conferida)
{
    return QDate::fromString(conferida.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}

// The work's supplier documents that are not cancelled, one entry per supplier number; a line
// belongs to the document of its supplier, type and number.
bool folhaTemDebitos(const db::Database &base)
{
    return folhaTemTabela(base, "ListaFornecimentos") && folhaTemTabela(base, "Faturas");
}

db::AheadRead folhaLeituraDebitos(const db::Database &base, const FolhaObras &obras)
{
    return folhaLinhasComDocumentos(
        [&](const QString &tipos) {
            return QStringLiteral("SELECT l.fornecedor, l.valorsemiva, f.nomefornecedor, f.conferida, %1, f.ID, l.obra "
                                  "FROM ListaFornecimentos AS l INNER JOIN Faturas AS f "
                                  "ON l.nfornecimento = f.nfatura AND l.fornecedor = f.fornecedor AND %2 AND %3 "
                                  "WHERE %4 AND %5")
                .arg(folhaDataOrdenavel("f.data"), tipos,
                     EsquemaControloCustos::LinhaNoAnoDoDocumento(QStringLiteral("l"), QStringLiteral("f")),
                     obras.sql(base, "ListaFornecimentos", "l.obra"), DocumentoEmVigorSql(QStringLiteral("f")));
        },
        obras.valores());
}

std::vector<std::map<qint64, FolhaDebito>> folhaDebitos(const db::Database &base, const Pedido &p, const FolhaObras &obras)
{
    std::vector<std::map<qint64, FolhaDebito>> debitos(obras.quantas());
    if (!folhaTemDebitos(base))
        return debitos;
    const db::AheadRead leitura = folhaLeituraDebitos(base, obras);
    db::RowReader r(base, leitura.sql, leitura.params);
    QHash<QString, bool> datas; // the check texts seen, read once each
    while (r.next()) {
        const QString conferida = r.toText(3);
        auto data = datas.constFind(conferida);
        if (data == datas.cend())
            data = datas.insert(conferida, folhaConferida(conferida));
        if (p.apenasPorConferir && *data)
            continue;
        const bool conferidaData = *data;
        obras.cada(r.toText(6), [&](std::size_t i) {
            FolhaDebito &d = debitos[i][r.toLong(0)];
            if (!r.isNull(1))
                d.total.add(r.toDouble(1));
            d.porConferir = d.porConferir || !conferidaData;
            d.nome.ve(r.toText(2), r.toText(4), r.toLong(5));
        });
    }
    return debitos;
}

Linha folhaLinhaCusto(Tipo tipo, int nome, double valor, const char *chave)
{
    Linha l;
    l.tipo = tipo;
    l.nome = Linguagens2::Traduz(nome);
    l.debito = valor;
    l.chave = QString::fromLatin1(chave);
    return l;
}

// The supply records not on the sheet yet, each a row: a record with a supplier shows once per
// order number; each record without a supplier is a row of its own, placed below the last one
// of its order number.
void folhaFornecimentos(Folha &folha, FolhaDados &d)
{
    std::set<ChaveEncomenda> presentes;
    std::map<qint64, std::size_t> ultimaSemFornecedor;
    for (std::size_t i = 0; i < folha.linhas.size(); ++i) {
        const Linha &l = folha.linhas[i];
        if (l.lado() != QLatin1String("F") || !l.encomenda)
            continue;
        if (l.fornecedor != 0)
            presentes.insert({l.fornecedor, *l.encomenda});
        else
            ultimaSemFornecedor[*l.encomenda] = i;
    }
    for (const FolhaFornecimento &r : d.fornecimentos) {
        std::size_t posicao = folha.linhas.size();
        if (r.encomenda) {
            if (r.fornecedor != 0 && presentes.count({r.fornecedor, *r.encomenda}))
                continue;
            if (r.fornecedor == 0) {
                const auto ultima = ultimaSemFornecedor.find(*r.encomenda);
                if (ultima != ultimaSemFornecedor.end())
                    posicao = ultima->second + 1;
            }
        }
        Linha l;
        montaFornecimento(l, d, r);
        folha.linhas.insert(folha.linhas.begin() + std::ptrdiff_t(posicao), std::move(l));
        for (auto &[encomenda, indice] : ultimaSemFornecedor)
            if (indice >= posicao)
                ++indice;
        if (!r.encomenda)
            continue;
        if (r.fornecedor != 0)
            presentes.insert({r.fornecedor, *r.encomenda});
        else
            ultimaSemFornecedor[*r.encomenda] = posicao;
    }
}

void folhaSomaValores(Folha &folha)
{
    qint64 adjudicacao = 0, orcamento = 0;
    for (const Linha &l : folha.linhas) {
        if (!l.contaValores)
            continue;
        adjudicacao += folhaUnidades(*l.adjudicacao);
        orcamento += folhaUnidades(*l.orcamento);
    }
    folha.somaAdjudicacao = double(adjudicacao);
    folha.somaOrcamento = double(orcamento);
    ValoresObra &v = folha.valores;
    if (orcamento != 0) {
        v.GanhoNegociacao = folha.somaOrcamento - folha.somaAdjudicacao;
        v.GanhoNegociacaoPercentagem = folha.somaAdjudicacao * 100 / folha.somaOrcamento;
    } else {
        v.GanhoNegociacao = 0;
        v.GanhoNegociacaoPercentagem = 0;
    }
}

db::AheadRead folhaLeituraMensal(const FolhaObras &obras)
{
    return {QStringLiteral("SELECT obra, SUM(custosmo), SUM(custoseq) FROM ObrasMensal "
                           "WHERE %1 AND (custosmo > 0 OR custoseq > 0) GROUP BY obra")
                .arg(obras.sql("obra")),
            obras.valores()};
}

db::Database folhaAbreBase(const Pedido &p)
{
    return db::Database::open(BaseControlo::CaminhoFicheiro(p.pastaControlo), db::Database::Mode::ReadOnly);
}

// Empty cells first, then numbers by value, then texts ignoring case.
int comparaCelulas(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    const std::optional<double> na = FuncoesPublicas::LeNumero(a), nb = FuncoesPublicas::LeNumero(b);
    if (na && nb)
        return *na < *nb ? -1 : *na > *nb ? 1 : 0;
    if (na || nb)
        return na ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

// A work's sheet from what was read of it: its clients already on it, the indirect costs charged
// on them, and its suppliers' debits.
void folhaMonta(Folha &folha, FolhaDados &dados, const Pedido &p, double indirectos, const std::map<qint64, FolhaDebito> &debitos)
{
    ValoresObra &v = folha.valores;
    // The rows that count in the supplier total, in the order they are added.
    std::vector<std::size_t> contam;
    folha.linhas.push_back(folhaLinhaCusto(Tipo::CustosIndirectos, 7303, indirectos, "AA-"));
    Linha maoObra = folhaLinhaCusto(Tipo::MaoObra, 442, v.MaoObraTotal, "AB-");
    maoObra.orcamento = v.LimiteCustoMaoObra;
    folha.linhas.push_back(std::move(maoObra));
    folha.linhas.push_back(folhaLinhaCusto(Tipo::Equipamentos, 7295, v.EquipamentosTotal, "AD-"));
    for (std::size_t i = 0; i < folha.linhas.size(); ++i)
        if (folha.linhas[i].tipo != Tipo::Cliente && folha.linhas[i].tipo != Tipo::Correccao)
            contam.push_back(i);

    for (const auto &[fornecedor, debito] : debitos) {
        const double total = debito.total.value().toDouble();
        if (total == 0)
            continue;
        Linha l;
        l.tipo = Tipo::Fornecedor;
        l.fornecedor = fornecedor;
        l.codigo = QString::number(fornecedor);
        const auto registado = dados.nomes->find(fornecedor);
        l.nome = registado != dados.nomes->end() ? registado->second : debito.nome.nome;
        l.prefixo = dados.prefixo(fornecedor);
        l.debito = total;
        l.documentosConferidos = !debito.porConferir;
        montaFornecedor(l, dados);
        contam.push_back(folha.linhas.size());
        if (l.maoObra)
            v.MaoObraTotal += total;
        folha.linhas.push_back(std::move(l));
    }

    if (!p.apenasPorConferir)
        folhaFornecimentos(folha, dados);

    // As the credits: each row shows the whole units its running total adds to those before it,
    // so the shown rows add up to the total as every reader of the work's debits rounds it.
    double totalDebitos = 0;
    qint64 mostrado = 0;
    for (const std::size_t i : contam) {
        Linha &l = folha.linhas[i];
        totalDebitos += l.debito.value_or(0);
        const qint64 ate = folhaUnidades(totalDebitos);
        l.debitoMostrado = double(ate - mostrado);
        mostrado = ate;
    }
    folha.totalFornecedores = double(mostrado);
    if (v.LimiteCustoMaoObra > 0 && v.LimiteCustoMaoObra < v.MaoObraTotal) {
        for (Linha &l : folha.linhas)
            if (l.tipo == Tipo::MaoObra)
                pintaFundo(l, ColFornecimento, NumColunas - 1, CorLimiteMaoObra);
    }
    folhaSomaValores(folha);
    Ordena(folha, ColChave);
}


} // namespace

QString Linha::lado() const
{
    switch (tipo) {
    case Tipo::Cliente: return QStringLiteral("C");
    case Tipo::Fornecedor:
    case Tipo::Fornecimento: return QStringLiteral("F");
    default: return {};
    }
}

QString MensagemSemEmpresa(const QString &pastaEmpresa)
{
    const QString causa = pastaEmpresa.trimmed().isEmpty()
                              ? Linguagens2::Traduz(7212)
                              : Linguagens2::Traduz(7210).arg(QDir::toNativeSeparators(pastaEmpresa));
    return causa + QLatin1Char('\n') + Linguagens2::Traduz(7211);
}

QString DescreveFalha(const std::exception &erro, const QString &pastaControlo)
{
    if (const auto *e = dynamic_cast<const xbase::Error *>(&erro))
        return TabelasExternas::DescreveErro(*e);
    const QString ficheiro = QDir::toNativeSeparators(BaseControlo::CaminhoFicheiro(pastaControlo));
    if (const auto *e = dynamic_cast<const db::DbError *>(&erro)) {
        switch (e->code()) {
        case db::ErrorCode::NoSuchTable: return Linguagens2::Traduz(6161).arg(e->detail(), ficheiro);
        case db::ErrorCode::NoSuchField: return Linguagens2::Traduz(6162).arg(e->detail(), ficheiro);
        default: break;
        }
        // A server says why it turned the login away, or why it could not be reached or written,
        // in the layer's words: it is no file that could not be opened.
        if (e->onServer())
            return Linguagens2::CausaTraduzida(erro);
    }
    return Linguagens2::Traduz(6123).arg(ficheiro);
}

Folha Calcula(const Pedido &p)
{
    std::vector<FolhaDeObra> folhas = CalculaVarias(p, {p.obra});
    if (folhas[0].erro)
        std::rethrow_exception(folhas[0].erro);
    return std::move(folhas[0].folha);
}

std::vector<db::AheadRead> LeiturasVarias(const db::Database &base, const Pedido &pedido, const QStringList &codigos)
{
    if (codigos.isEmpty())
        return {};
    const FolhaObras obras(codigos);
    std::vector<db::AheadRead> leituras{folhaLeituraFornecimentos(obras), folhaLeituraEncomendas(obras)};
    if (folhaTemTabela(base, "Fornecedores"))
        leituras.push_back({folhaNomesSql()});
    leituras.push_back(folhaLeituraMensal(obras));
    leituras.push_back(folhaLeituraObras(obras));
    if (folhaTemDebitos(base))
        leituras.push_back(folhaLeituraDebitos(base, obras));
    if (folhaClientesPropriosSemPergunta(pedido)) {
        if (folhaTemClientes(base))
            leituras.push_back(folhaLeituraClientes(obras));
        for (db::AheadRead &l : CreditosObra::Creditos::LeiturasLeVarias(base, ResultadosMensais::ClientesProprios(), codigos))
            leituras.push_back(std::move(l));
    }
    return leituras;
}

std::vector<FolhaDeObra> CalculaVarias(const Pedido &pedido, const QStringList &codigos)
{
    if (codigos.isEmpty())
        return {};
    const db::Database base = folhaAbreBase(pedido);
    const FolhaObras obras(codigos);
    std::vector<Pedido> pedidos;
    for (const QString &c : codigos) {
        pedidos.push_back(pedido);
        pedidos.back().obra = c;
    }
    std::vector<FolhaDados> dados = folhaLeDados(base, pedidos, obras);
    std::vector<FolhaDeObra> folhas(codigos.size());
    std::vector<std::pair<double, double>> mensal(obras.quantas());
    {
        const db::AheadRead leitura = folhaLeituraMensal(obras);
        db::RowReader r(base, leitura.sql, leitura.params);
        while (r.next())
            obras.cada(r.toText(0), [&](std::size_t i) {
                mensal[i].first += r.toDouble(1);
                mensal[i].second += r.toDouble(2);
            });
    }
    const std::vector<std::optional<FolhaRegistoObra>> registos = folhaObras(base, obras);
    std::vector<std::map<qint64, FolhaDebito>> debitos = folhaDebitos(base, pedido, obras);

    // A firm without the outside program keeps its client documents in its own tables alone; with
    // it, the company folder the works share is checked (and retried) once, as a load checks it.
    const bool comClientes = (pedido.modoControloCustos && pedido.pastaEmpresa.trimmed().isEmpty()) || folhaEmpresaAcessivel(pedido);
    const QStringList clientesDe = comClientes ? codigos : QStringList();
    // The credits and the clients of every work at once, from the own tables or from the outside
    // program's postings; clients that could not be read leave each work why.
    std::vector<std::vector<FolhaCliente>> clientes;
    std::exception_ptr semClientes;
    std::vector<CreditosObra::Creditos> creditos;
    if (!clientesDe.isEmpty()) {
        if (pedido.modoControloCustos) {
            clientes = folhaClientesProprios(base, FolhaObras(clientesDe));
            creditos = CreditosObra::Creditos::LeVarias(base, ResultadosMensais::ClientesProprios(), clientesDe);
        } else {
            creditos = CreditosObra::Creditos::LeVarias(base, LancamentosLedgora::ClientesLedgora(pedido.pastaEmpresa), clientesDe);
            try {
                clientes = folhaClientesExternos(pedido, clientesDe);
            } catch (...) {
                semClientes = std::current_exception();
            }
        }
    }

    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        const Pedido &p = pedidos[i];
        Folha &folha = folhas[i].folha;
        ValoresObra &v = folha.valores;
        try {
            if (!comClientes) {
                folha.semEmpresa = true;
            } else {
                if (semClientes)
                    std::rethrow_exception(semClientes);
                folha.totalClientes = folhaClientes(folha, p, clientes[i], creditos[i]);
            }
        } catch (...) {
            folhas[i].erro = std::current_exception();
            continue;
        }
        v.MaoObraTotal = mensal[i].first;
        v.EquipamentosTotal = mensal[i].second;
        double percentagem = 0;
        if (registos[i]) {
            percentagem = registos[i]->percentagem;
            const ValoresObra &lidos = registos[i]->valores;
            v.LimiteCustoMaoObra = lidos.LimiteCustoMaoObra;
            v.ValorAdjudicacaoTotal = lidos.ValorAdjudicacaoTotal;
            v.DataInicioObra = lidos.DataInicioObra;
            v.DataFimObra = lidos.DataFimObra;
        }
        folhaMonta(folha, dados[i], p, percentagem * folha.totalClientes / 100, debitos[i]);
    }
    return folhas;
}

void RefrescaFornecimento(Folha &folha, const Pedido &pedido, int indice)
{
    if (indice < 0 || indice >= int(folha.linhas.size()))
        return;
    Linha &l = folha.linhas[std::size_t(indice)];
    if (l.fornecedor == 0 || (l.tipo != Tipo::Fornecedor && l.tipo != Tipo::Fornecimento))
        return;
    const db::Database base = folhaAbreBase(pedido);
    std::vector<FolhaDados> lidos = folhaLeDados(base, {pedido}, FolhaObras({pedido.obra}));
    FolhaDados &dados = lidos[0];
    if (l.tipo == Tipo::Fornecedor) {
        const auto nome = dados.nomes->find(l.fornecedor);
        if (nome != dados.nomes->end())
            l.nome = nome->second;
        montaFornecedor(l, dados);
    } else if (l.encomenda) {
        if (const FolhaFornecimento *r = dados.procura(l.fornecedor, *l.encomenda))
            montaFornecimento(l, dados, *r);
    }
    folhaSomaValores(folha);
}

void MarcaConferido(Folha &folha, int indice, bool conferido)
{
    if (indice < 0 || indice >= int(folha.linhas.size()))
        return;
    Linha &l = folha.linhas[std::size_t(indice)];
    l.documentosConferidos = conferido;
    pintaValores(l);
}

QString Texto(const Linha &l, int coluna)
{
    const auto numero = [](const std::optional<double> &v) { return v ? FuncoesPublicas::FormataNumero(*v, 0) : QString(); };
    switch (coluna) {
    case ColFornecimento: return l.fornecimento;
    case ColNome: return l.prefixo + l.nome;
    case ColCreditos: return numero(l.creditoMostrado ? l.creditoMostrado : l.credito);
    case ColDebitos: return numero(l.debitoMostrado ? l.debitoMostrado : l.debito);
    case ColNumero: return l.codigo;
    case ColLado: return l.lado();
    case ColAdjudicacao: return numero(l.adjudicacao);
    case ColOrcamento: return numero(l.orcamento);
    case ColEncomenda: return l.encomenda && l.lado() == QLatin1String("F") ? QString::number(*l.encomenda) : QString();
    case ColChave: return l.chave;
    case ColDataEncomenda: return l.dataEncomenda;
    case ColGanho: return numero(l.ganho);
    default: return {};
    }
}

std::optional<double> Valor(const Linha &l, int coluna)
{
    const auto montante = [](const std::optional<double> &v) -> std::optional<double> {
        if (!v)
            return std::nullopt;
        return FuncoesPublicas::ArredondaMontante(*v, 0);
    };
    switch (coluna) {
    case ColCreditos: return montante(l.creditoMostrado ? l.creditoMostrado : l.credito);
    case ColDebitos: return montante(l.debitoMostrado ? l.debitoMostrado : l.debito);
    case ColAdjudicacao: return montante(l.adjudicacao);
    case ColOrcamento: return montante(l.orcamento);
    case ColGanho: return montante(l.ganho);
    default: return FuncoesPublicas::LeNumero(Texto(l, coluna));
    }
}

void Ordena(Folha &folha, int coluna)
{
    if (coluna == ColChave) {
        std::stable_sort(folha.linhas.begin(), folha.linhas.end(),
                         [](const Linha &a, const Linha &b) { return a.chave.compare(b.chave) < 0; });
        return;
    }
    std::vector<std::pair<QString, std::size_t>> textos;
    textos.reserve(folha.linhas.size());
    for (std::size_t i = 0; i < folha.linhas.size(); ++i)
        textos.emplace_back(Texto(folha.linhas[i], coluna), i);
    std::stable_sort(textos.begin(), textos.end(),
                     [](const auto &a, const auto &b) { return comparaCelulas(a.first, b.first) < 0; });
    std::vector<Linha> ordenadas;
    ordenadas.reserve(folha.linhas.size());
    for (const auto &[texto, i] : textos)
        ordenadas.push_back(std::move(folha.linhas[i]));
    folha.linhas = std::move(ordenadas);
}

QString LegendaVGN(const Folha &folha)
{
    if (folha.somaOrcamento == 0)
        return QStringLiteral("VGN=–");
    return QStringLiteral("VGN=") + FuncoesPublicas::FormataNumero(folha.valores.GanhoNegociacao, 0) + QStringLiteral("€ (")
           + FuncoesPublicas::FormataNumero(folha.valores.GanhoNegociacaoPercentagem, 0) + QStringLiteral("%)");
}

CustosMensais CustosMaoObra(const db::Database &base, const QString &obra)
{
    CustosMensais custos;
    db::RowReader r(base, QStringLiteral("SELECT data, custosmo, custoseq FROM ObrasMensal WHERE %1 "
                                         "AND (custosmo > 0 OR custoseq > 0) ORDER BY data, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                    {CreditosObra::ParametroObra(obra)});
    qint64 total = 0;
    while (r.next()) {
        if (r.isNull(0))
            continue; // a row without a date has no month to go in
        const QDate dia = r.value(0).toDate().date();
        const QDate mes(dia.year(), dia.month(), 1);
        if (custos.meses.empty() || custos.meses.back().mes != mes)
            custos.meses.push_back({mes, 0});
        custos.meses.back().custo += r.toDouble(1) + r.toDouble(2);
    }
    for (const MesMaoObra &m : custos.meses)
        total += folhaUnidades(m.custo);
    if (!custos.meses.empty())
        custos.total = double(total);
    return custos;
}

} // namespace FolhaCustos
