#include "commercial/suppliers/frmFFornecimentos.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/DocumentosPdf.h"
#include "commercial/data/RegraPago.h"
#include "commercial/suppliers/LeituraPorBlocos.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace {

constexpr int kDocVermelho = 255;
constexpr int kDocSemMais = 6716;
constexpr int kDocFalhaPdf = 6717;

const std::vector<double> kDocLarguras = {0, 0.05, 0.07, 0.10, 0, 0.20, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.10, 0, 0, 0.02, 0};
const std::vector<double> kDocLargurasPdf = {0, 0.05, 0.07, 0.10, 0, 0.16, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.11, 0, 0.03, 0.02, 0};

JanelaListaComercial::Registo docRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7164);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = {QString(),
                    Linguagens2::Traduz(8389),
                    Linguagens2::Traduz(9225),
                    Linguagens2::Traduz(9310),
                    Linguagens2::Traduz(591),
                    Linguagens2::Traduz(9289),
                    Linguagens2::Traduz(9228),
                    Linguagens2::Traduz(9229),
                    Linguagens2::Traduz(9229),
                    Linguagens2::Traduz(5098),
                    Linguagens2::Traduz(5098),
                    Linguagens2::Traduz(9230),
                    Linguagens2::Traduz(9230),
                    Linguagens2::Traduz(9231),
                    Linguagens2::Traduz(9232),
                    Linguagens2::Traduz(8105),
                    Linguagens2::Traduz(9233),
                    Linguagens2::Traduz(9329),
                    Linguagens2::Traduz(9234),
                    Linguagens2::Traduz(9235)};
    r.larguras = kDocLarguras;
    r.alturaCabecalho = 1000;
    r.soma = true;
    r.ordenacao = JanelaListaComercial::OrdenacaoDocumentos();
    r.procuraPrimeira = 2;
    r.procuraUltima = 5;
    r.caixaFiltro = true;
    return r;
}

// The days a load has met: one day holds many documents, so each stored text is read as a day
// once, and each day written once, its short date and its sorting key "yyyyMMdd", a document
// keeping its day's place among them. The places are the list's, kept across its reads.
struct DocDias
{
    std::vector<QString> &curtas;
    std::vector<QString> &chaves;
    QHash<qint64, quint32> &lugares;
    DiasLidos lidos;
    // The places last found, by the day's number modulo their count: a list's days lie close
    // together, and most look-ups end here without a hash.
    static constexpr std::size_t kRecentes = 1024;
    std::array<std::pair<qint64, quint32>, kRecentes> recentes;
    DocDias(std::vector<QString> &c, std::vector<QString> &k, QHash<qint64, quint32> &l) : curtas(c), chaves(k), lugares(l)
    {
        recentes.fill({std::numeric_limits<qint64>::min(), 0});
    }
};

// The place of column i's day among the days written, after the first one (0: no day), whose
// stored text column texto gives.
quint32 docDia(const db::RowReader &r, int i, int texto, DocDias &dias)
{
    const QDate d = dias.lidos(r, i, texto);
    if (!d.isValid())
        return 0;
    const qint64 numero = d.toJulianDay();
    std::pair<qint64, quint32> &recente = dias.recentes[std::size_t(numero) % DocDias::kRecentes];
    if (recente.first == numero)
        return recente.second;
    auto t = dias.lugares.constFind(numero);
    if (t == dias.lugares.cend()) {
        dias.curtas.push_back(FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat));
        dias.chaves.push_back(d.toString(QStringLiteral("yyyyMMdd")));
        t = dias.lugares.insert(numero, quint32(dias.curtas.size()));
    }
    recente = {numero, t.value()};
    return t.value();
}

using TextoCelula = ui::FlexGridModel::TextBuffer;

QStringView docEm(TextoCelula &texto, QLatin1StringView escrito)
{
    texto.resize(escrito.size());
    std::copy(escrito.begin(), escrito.end(), texto.begin());
    return QStringView(texto.constData(), texto.size());
}

QStringView docInteiro(qint64 valor, TextoCelula &texto)
{
    char escrito[24];
    const auto fim = std::to_chars(escrito, escrito + sizeof escrito, valor).ptr;
    return docEm(texto, QLatin1StringView(escrito, fim));
}

// An amount with two decimals, as the user reads it.
QStringView docFormatado(double valor, TextoCelula &texto)
{
    FuncoesPublicas::TextoNumero escrito;
    FuncoesPublicas::FormataNumero(valor, 2, escrito);
    texto.clear();
    texto.append(escrito.constData(), escrito.size());
    return QStringView(texto.constData(), texto.size());
}

// An amount plain: 15 significant digits, a point.
QStringView docSimples(double valor, TextoCelula &texto)
{
    if (valor == 0)
        return docEm(texto, QLatin1StringView("0"));
    // A value written in 15 digits or fewer has no doubt to round at the 15th: its text is the one
    // Qt writes at 15 digits, made here from its shortest digits as printf's %.15g lays them out
    // (a subnormal, which holds fewer digits, is left to Qt, as are longer ones, where a half may
    // round either way).
    if (std::isfinite(valor) && std::abs(valor) >= std::numeric_limits<double>::min()) {
        char escrito[40];
        const char *fim = std::to_chars(escrito, escrito + sizeof escrito, valor, std::chars_format::scientific).ptr;
        const char *p = escrito;
        char simples[48];
        char *s = simples;
        if (*p == '-')
            *s++ = *p++;
        const char *e = std::find(p, fim, 'e');
        char digitos[16];
        int k = 0;
        for (const char *q = p; q < e && k <= 15; ++q)
            if (*q != '.' && k++ < 15)
                digitos[k - 1] = *q;
        int x = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), fim, x);
        if (k <= 15) {
            if (x < -4 || x >= 15) {
                s = std::copy(p, fim, s);
            } else if (x < 0) {
                *s++ = '0';
                *s++ = '.';
                s = std::fill_n(s, -x - 1, '0');
                s = std::copy_n(digitos, k, s);
            } else {
                s = std::copy_n(digitos, std::min(k, x + 1), s);
                for (int z = k; z <= x; ++z)
                    *s++ = '0';
                if (k > x + 1) {
                    *s++ = '.';
                    s = std::copy_n(digitos + x + 1, k - x - 1, s);
                }
            }
            return docEm(texto, QLatin1StringView(simples, s));
        }
    }
    const QString escrito = QString::number(valor, 'g', 15);
    texto.clear();
    texto.append(reinterpret_cast<const char16_t *>(escrito.utf16()), escrito.size());
    return QStringView(texto.constData(), texto.size());
}

} // namespace

frmFFornecimentos::frmFFornecimentos(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFFornecimentos"), docRegisto(), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(9311), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(9312), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Carrega(QString());
        Form_Resize();
    });
    connect(Check2, &QCheckBox::clicked, this, [this] { Carrega(QString()); });
    NovaFatura = CommandB::Novo(Linguagens2::Traduz(9236), "NovaFatura", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(9313), "CommandB2", this, true);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9247), "CommandB1", this, true);
    connect(NovaFatura, &CommandB::Click, this, [this](int) { NovaFatura_Click(); });
    DispoeBotoes({Check1, Check2, NovaFatura, CommandB2, CommandB1});
    connect(CommandB2, &CommandB::Click, this, [this](int) { CommandB2_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
}

bool frmFFornecimentos::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    // The document editor, the payment and the account come with their own windows.
    DisponivelSeRegistada(NovaFatura, QStringLiteral("frmFListaFaturas"));
    DisponivelSeRegistada(CommandB2, QStringLiteral("frmFEmissaoPagamento"));
    DisponivelSeRegistada(CommandB1, QStringLiteral("frmFContaCorrente"));
    AbreLista();
    return true;
}

// The documents a load read, as their cells' values. Shared by the grid's columns, which write
// a cell's text as it is read, so that it lives as long as the last of them.
struct frmFFornecimentos::Lista
{
    // The texts of a document as read: its type, supplier's reference, name, checked date (when it
    // holds one) and person responsible.
    enum Texto { tTipo, tReferencia, tNome, tConferida, tResponsavel, kTextos };
    static constexpr quint32 kSemTextos = std::numeric_limits<quint32>::max();
    struct Documento
    {
        qint64 id = 0;
        qint64 numero = 0;
        qint64 fornecedor = 0;
        double valores[3] = {}; // without VAT, VAT, total
        quint32 dia = 0;        // places among the days written; 0: none
        quint32 diaPagamento = 0;
        quint32 linha = kSemTextos; // its row among the texts read; none while it is not read
        bool temNumero = false;
        bool temFornecedor = false;
        bool temValor[3] = {};
        bool anulada = false;
        bool pdf = false;
        bool pago = false;
    };

    // Kept in blocks: a firm's many documents grow with none moved and no memory written twice.
    std::deque<Documento> documentos;
    JanelaListaComercial::TextosColunas textos{kTextos};
    // The days written, a short date and a sorting key each, and each day's place among them.
    std::vector<QString> diasCurtos;
    std::vector<QString> diasChaves;
    QHash<qint64, quint32> lugaresDias;
    QSet<qint64> comPdf;
    // What the payments settle, read once a document whose mark is unset asks for it.
    std::optional<RegraPago::Liquidacoes> liquidacoes;
    // The whole list's documents are known by their IDs and cancelled marks at the opening, their
    // other fields read a block at a time as the grid shows them.
    QString pasta;
    std::unique_ptr<LeituraPorBlocos> blocos;
    // The list of those still to pay stands by date, not by falling IDs: a block is read by its
    // IDs, each row finding its place by its ID.
    bool porData = false;
    QHash<qint64, std::size_t> lugares;

    // The text of document d's cell in grid column c (from 1).
    QStringView texto(std::size_t d, int c, TextoCelula &buffer);
    QStringView textoDe(std::size_t d, Texto t);
    // The rows of r, the list's fields in its order: each fills the unread document of its ID
    // among places primeiro..fim-1, whose IDs fall from the first to the last as r's do (or, by
    // date, found by its ID).
    void le(db::Database &base, db::RowReader &r, std::size_t primeiro, std::size_t fim);
    void leBloco(std::size_t primeiro, std::size_t fim);
    // Whether the rule finds paid the document of r's row, whose mark is unset, from its type,
    // number, supplier, total and date as text in those columns; the payments' sums are read the
    // first time one asks.
    bool pagoPelaRegra(db::Database &base, const db::RowReader &r, int tipo, int numero, int fornecedor, int valor, int data);
    // Every document's supplier name, by its place: a document read as it shows, the rest read
    // alone, the one field the filter compares (a document without a name is kept by no filter,
    // and reads none); throws the database layer's error.
    void leNomes(std::vector<QString> &nomes);

    // On a server: the supplier names of the list's documents as the server tells texts apart,
    // each once with how many of the list's documents carry it, read at a load's first filter.
    struct NomeLista
    {
        QString maiusculas; // as the filter compares it
        db::Value nome;
        qint64 documentos = 0;
    };
    std::optional<std::vector<NomeLista>> nomesServidor;
    // On a server: the places of the documents whose supplier's name, in capitals, holds filtro,
    // in the list's order. Each name is judged once, and the documents of the fewer side are asked
    // by their names: a filter reads the names it decides on and the IDs it keeps or leaves, not
    // every document's name. Throws the database layer's error.
    std::vector<quint32> comNome(db::Database &base, const QString &filtro);
    // The place of the list's document of that ID; none for one entered since the list was read.
    std::optional<std::size_t> lugarDe(qint64 id) const;

    // The text column c shows for each of the documents at places, in their order: a document
    // read as it shows, the rest read for that column alone; false for a column whose text more
    // than one field makes (the paid mark, the PDF's). Throws the database layer's error.
    bool textosColuna(int c, const std::vector<quint32> &places, std::vector<QString> &textos);
};

QStringView frmFFornecimentos::Lista::textoDe(std::size_t d, Texto t)
{
    if (blocos && !blocos->lida(d))
        blocos->garante(d);
    const quint32 linha = documentos[d].linha;
    return linha == kSemTextos ? QStringView() : textos.texto(linha, t);
}

QStringView frmFFornecimentos::Lista::texto(std::size_t d, int c, TextoCelula &buffer)
{
    if (blocos && !blocos->lida(d))
        blocos->garante(d);
    const Documento &doc = documentos[d];
    const auto dia = [&](quint32 lugar, bool chave) {
        return lugar == 0 ? QStringView() : QStringView((chave ? diasChaves : diasCurtos)[lugar - 1]);
    };
    switch (c) {
    case 1: return textoDe(d, tTipo);
    case 2: return doc.temNumero ? docInteiro(doc.numero, buffer) : QStringView();
    case 3: return textoDe(d, tReferencia);
    case 4: return doc.temFornecedor ? docInteiro(doc.fornecedor, buffer) : QStringView();
    case 5: return textoDe(d, tNome);
    case 6: return dia(doc.dia, false);
    case 7:
    case 9:
    case 11: {
        const int k = (c - 7) / 2;
        return doc.temValor[k] ? docFormatado(doc.valores[k], buffer) : QStringView();
    }
    case 8:
    case 10:
    case 12: {
        const int k = (c - 8) / 2;
        return doc.temValor[k] ? docSimples(doc.valores[k], buffer) : QStringView();
    }
    case 13: return dia(doc.diaPagamento, false);
    case 14: return textoDe(d, tConferida);
    case 15: return textoDe(d, tResponsavel);
    case 16: return doc.anulada ? u"True" : u"False";
    case 17: return doc.pdf ? u"pdf" : QStringView();
    case 18: return doc.pago ? u"v" : QStringView();
    case 19: return dia(doc.dia, true);
    default: return {};
    }
}

namespace {

// A date is read from its own stored text, a day once per text; the paid rule's look-up wants the
// document's date as text, asked only where the mark is unset.
const QString kDocCampos = QStringLiteral("ID, tipo, nfatura, reffornecedor, fornecedor, nomefornecedor, data, valorsemiva, iva, "
                                          "valortotal, datapagamento, conferida, responsavel, anulada, pago, "
                                          "CASE WHEN pago IS NULL THEN CAST(data AS TEXT) END AS datatexto");

// The documents that may still be paid: of a type paid at all, in force, their mark not set paid.
QString porPagarSql()
{
    return QStringLiteral("tipo <> ? AND %1 AND %2").arg(DocumentoEmVigorSql(), RegraPago::TalvezPorPagar(QStringLiteral("Faturas")));
}

db::Params porPagarValores()
{
    return {QStringLiteral("VF")};
}

} // namespace

bool frmFFornecimentos::Lista::pagoPelaRegra(db::Database &base, const db::RowReader &r, int tipo, int numero, int fornecedor, int valor,
                                             int data)
{
    if (!liquidacoes)
        liquidacoes = RegraPago::LeLiquidacoes(base);
    const QString tipoTexto = r.toText(tipo);
    const double liquidado = !r.isNull(tipo) && !r.isNull(numero) && !r.isNull(fornecedor) && !r.isNull(data)
                                 ? liquidacoes->de(r.toLong(fornecedor), r.toLong(numero), tipoTexto, r.toText(data))
                                 : 0.0;
    return RegraPago::Pago(tipoTexto, liquidado, r.isNull(valor) ? 0.0 : r.toDouble(valor));
}

void frmFFornecimentos::Lista::le(db::Database &base, db::RowReader &r, std::size_t primeiro, std::size_t fim)
{
    DocDias dias(diasCurtos, diasChaves, lugaresDias);
    // The checked column keeps days of its own: a text it holds may read otherwise in a date's column.
    DiasLidos conferidas;
    std::size_t lugar = primeiro;
    try {
        while (r.next()) {
            // A document entered since the opening is not among the list's; one gone since leaves
            // its place empty.
            const qint64 id = r.toLong(0);
            if (porData) {
                const auto l = lugares.constFind(id);
                if (l == lugares.constEnd() || *l < primeiro || *l >= fim || blocos->lida(*l))
                    continue;
                lugar = *l;
            } else {
                while (lugar < fim && documentos[lugar].id > id)
                    ++lugar;
                if (lugar == fim || documentos[lugar].id != id || blocos->lida(lugar))
                    continue;
            }
            Documento *d = &documentos[lugar];
            // Each cell is read as the type its row makes of it, without a value made of it, and a
            // text straight into its column's buffer: only a document whose paid mark is unset
            // makes a text of its type, for the rule that reads it.
            const bool semMarca = r.isNull(14);
            d->temNumero = !r.isNull(2);
            d->numero = d->temNumero ? r.toLong(2) : 0;
            d->temFornecedor = !r.isNull(4);
            d->fornecedor = d->temFornecedor ? r.toLong(4) : 0;
            for (int k = 0; k < 3; ++k) {
                const int coluna = 7 + k;
                if ((d->temValor[k] = !r.isNull(coluna)))
                    d->valores[k] = r.toDouble(coluna);
            }
            const bool documentoPago = semMarca ? pagoPelaRegra(base, r, 1, 2, 4, 9, 15) : r.toBool(14);
            r.appendText(1, textos[tTipo]);
            r.appendText(3, textos[tReferencia]);
            r.appendText(5, textos[tNome]);
            d->dia = docDia(r, 6, 6, dias);
            d->diaPagamento = docDia(r, 10, 10, dias);
            // Shown when it holds a date: its day tells, with no time zone consulted.
            if (conferidas(r, 11, 11).isValid())
                r.appendText(11, textos[tConferida]);
            r.appendText(12, textos[tResponsavel]);
            // The cancelled mark is the opening's, as the row's colour is.
            d->pdf = !comPdf.isEmpty() && d->temNumero && comPdf.contains(d->numero);
            d->pago = documentoPago;
            d->linha = quint32(textos.linhas());
            textos.fechaLinha();
            blocos->marca(lugar);
        }
    } catch (...) {
        // The document being read when it failed leaves none of its texts.
        textos.desfazLinha();
        throw;
    }
}

void frmFFornecimentos::Lista::leBloco(std::size_t primeiro, std::size_t fim)
{
    db::Database base = BaseControlo::Abre(pasta);
    if (!porData) {
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM Faturas WHERE ID >= ? AND ID <= ? ORDER BY ID DESC").arg(kDocCampos),
                        {documentos[fim - 1].id, documentos[primeiro].id}, db::RowReader::InParts{});
        le(base, r, primeiro, fim);
        return;
    }
    // The block's unread documents by their IDs, as many a statement as it binds.
    db::Params ids;
    const auto leIds = [&] {
        QString marcas = QStringLiteral("?");
        marcas += QStringLiteral(",?").repeated(int(ids.size()) - 1);
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM Faturas WHERE ID IN (%2)").arg(kDocCampos, marcas), ids, db::RowReader::InParts{});
        le(base, r, primeiro, fim);
        ids.clear();
    };
    for (std::size_t d = primeiro; d < fim; ++d) {
        if (blocos->lida(d))
            continue;
        ids.emplace_back(documentos[d].id);
        if (ids.size() == std::size_t(db::kMostValuesPerStatement))
            leIds();
    }
    if (!ids.empty())
        leIds();
}

void frmFFornecimentos::Lista::leNomes(std::vector<QString> &nomes)
{
    const std::size_t n = documentos.size();
    nomes.assign(n, QString());
    for (std::size_t d = 0; d < n; ++d)
        if (!blocos || blocos->lida(d))
            nomes[d] = textoDe(d, tNome).toString();
    if (blocos && !blocos->todasLidas()) {
        db::Database base = BaseControlo::Abre(pasta);
        if (porData) {
            db::RowReader r(base, QStringLiteral("SELECT ID, nomefornecedor FROM Faturas WHERE nomefornecedor <> '' AND %1").arg(porPagarSql()),
                            porPagarValores(), db::RowReader::InParts{});
            while (r.next())
                if (const auto l = lugares.constFind(r.toLong(0)); l != lugares.constEnd() && !blocos->lida(*l))
                    nomes[*l] = r.toText(1);
            return;
        }
        db::RowReader r(base, QStringLiteral("SELECT ID, nomefornecedor FROM Faturas WHERE nomefornecedor <> '' ORDER BY ID DESC"), {},
                        db::RowReader::InParts{});
        LeituraPorBlocos::PorLugares(
            r, 0, n, [this](std::size_t d) { return documentos[d].id; },
            [&](std::size_t d) {
                if (!blocos->lida(d))
                    nomes[d] = r.toText(1);
            });
    }
}

std::optional<std::size_t> frmFFornecimentos::Lista::lugarDe(qint64 id) const
{
    if (porData) {
        const auto l = lugares.constFind(id);
        return l == lugares.constEnd() ? std::nullopt : std::optional<std::size_t>(*l);
    }
    // Every document's place stands by its ID, the last entered first.
    const auto d = std::lower_bound(documentos.begin(), documentos.end(), id, [](const Documento &a, qint64 b) { return a.id > b; });
    if (d == documentos.end() || d->id != id)
        return std::nullopt;
    return std::size_t(d - documentos.begin());
}

std::vector<quint32> frmFFornecimentos::Lista::comNome(db::Database &base, const QString &filtro)
{
    const QString daLista = porData ? QStringLiteral(" AND ") + porPagarSql() : QString();
    const db::Params valoresLista = porData ? porPagarValores() : db::Params{};
    if (!nomesServidor) {
        std::vector<NomeLista> lidos;
        db::RowReader r(base, QStringLiteral("SELECT nomefornecedor, COUNT(*) FROM Faturas WHERE nomefornecedor <> ''%1 GROUP BY nomefornecedor").arg(daLista),
                        valoresLista);
        while (r.next())
            lidos.push_back({r.toText(0).toUpper(), r.toText(0), r.toLong(1)});
        nomesServidor = std::move(lidos);
    }
    std::vector<const NomeLista *> dentro, fora;
    qint64 guardados = 0;
    for (const NomeLista &n : *nomesServidor) {
        if (n.maiusculas.contains(filtro)) {
            dentro.push_back(&n);
            guardados += n.documentos;
        } else {
            fora.push_back(&n);
        }
    }
    std::vector<quint32> vistos;
    if (dentro.empty())
        return vistos;
    // The fewer documents are asked for: those the filter keeps, or those it leaves, with the
    // documents that have no name, which no filter keeps.
    const bool pedeGuardados = guardados <= qint64(documentos.size()) - guardados;
    const std::vector<const NomeLista *> &pedidos = pedeGuardados ? dentro : fora;
    std::vector<db::AheadRead> leituras;
    const std::size_t porLeitura = std::size_t(db::kMostValuesPerStatement) - valoresLista.size();
    for (std::size_t i = 0; i < pedidos.size(); i += porLeitura) {
        db::Params valores;
        QStringList marcas;
        for (std::size_t k = i; k < std::min(pedidos.size(), i + porLeitura); ++k) {
            valores.push_back(pedidos[k]->nome);
            marcas << QStringLiteral("?");
        }
        valores.insert(valores.end(), valoresLista.begin(), valoresLista.end());
        leituras.push_back(
            {QStringLiteral("SELECT ID FROM Faturas WHERE nomefornecedor IN (%1)%2").arg(marcas.join(QLatin1Char(',')), daLista), valores});
    }
    if (!pedeGuardados)
        leituras.push_back({QStringLiteral("SELECT ID FROM Faturas WHERE (nomefornecedor IS NULL OR nomefornecedor = '')%1").arg(daLista),
                            valoresLista});
    base.readAhead(leituras);
    std::vector<bool> pedido(documentos.size(), false);
    for (const db::AheadRead &l : leituras)
        for (db::RowReader r(base, l.sql, l.params, db::RowReader::InParts{}); r.next();)
            if (const std::optional<std::size_t> lugar = lugarDe(r.toLong(0)))
                pedido[*lugar] = true;
    for (std::size_t d = 0; d < documentos.size(); ++d)
        if (pedido[d] == pedeGuardados)
            vistos.push_back(quint32(d));
    return vistos;
}

namespace {

// The field a documents' column shows alone, and how its text is written from it (column 1 of r).
struct DocColuna
{
    int coluna;
    const char *campo;
    enum Forma { Texto, Inteiro, Simples, DiaCurto, DiaChave, Conferida } forma;
};
constexpr DocColuna kDocColunas[] = {
    {1, "tipo", DocColuna::Texto},           {2, "nfatura", DocColuna::Inteiro},     {3, "reffornecedor", DocColuna::Texto},
    {4, "fornecedor", DocColuna::Inteiro},   {5, "nomefornecedor", DocColuna::Texto}, {6, "data", DocColuna::DiaCurto},
    {8, "valorsemiva", DocColuna::Simples},  {10, "iva", DocColuna::Simples},         {12, "valortotal", DocColuna::Simples},
    {13, "datapagamento", DocColuna::DiaCurto}, {14, "conferida", DocColuna::Conferida}, {15, "responsavel", DocColuna::Texto},
    {19, "data", DocColuna::DiaChave},
};

QString docTextoColuna(const db::RowReader &r, DocColuna::Forma forma, DiasLidos &dias)
{
    TextoCelula buffer;
    switch (forma) {
    case DocColuna::Texto: return r.toText(1);
    case DocColuna::Inteiro: return r.isNull(1) ? QString() : docInteiro(r.toLong(1), buffer).toString();
    case DocColuna::Simples: return r.isNull(1) ? QString() : docSimples(r.toDouble(1), buffer).toString();
    case DocColuna::DiaCurto:
    case DocColuna::DiaChave: {
        const QDate d = dias(r, 1, 1);
        if (!d.isValid())
            return QString();
        return forma == DocColuna::DiaChave ? d.toString(QStringLiteral("yyyyMMdd"))
                                            : FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat);
    }
    case DocColuna::Conferida: return dias(r, 1, 1).isValid() ? r.toText(1) : QString();
    }
    return QString();
}

} // namespace

bool frmFFornecimentos::Lista::textosColuna(int c, const std::vector<quint32> &places, std::vector<QString> &textos)
{
    const auto campo = std::find_if(std::begin(kDocColunas), std::end(kDocColunas), [c](const DocColuna &k) { return k.coluna == c; });
    const bool local = c == colAnulada || (c == colPdf && comPdf.isEmpty()) || c < 1;
    if (campo == std::end(kDocColunas) && !local)
        return false;
    // The column's text of each document not read yet, by its place, read for that field alone.
    std::vector<QString> porLer;
    if (!local && blocos && !blocos->todasLidas()) {
        porLer.resize(documentos.size());
        db::Database base = BaseControlo::Abre(pasta);
        DiasLidos dias;
        const QString sql = porData ? QStringLiteral("SELECT ID, %1 FROM Faturas WHERE %2").arg(QString::fromLatin1(campo->campo), porPagarSql())
                                    : QStringLiteral("SELECT ID, %1 FROM Faturas ORDER BY ID DESC").arg(QString::fromLatin1(campo->campo));
        db::RowReader r(base, sql, porData ? porPagarValores() : db::Params{}, db::RowReader::InParts{});
        while (r.next())
            if (const std::optional<std::size_t> d = lugarDe(r.toLong(0)); d && !blocos->lida(*d))
                porLer[*d] = docTextoColuna(r, campo->forma, dias);
    }
    textos.clear();
    textos.reserve(places.size());
    TextoCelula buffer;
    for (const quint32 d : places) {
        if (c < 1 || c == colPdf)
            textos.emplace_back();
        else if (c == colAnulada)
            textos.push_back(documentos[d].anulada ? QStringLiteral("True") : QStringLiteral("False"));
        else if (!blocos || blocos->lida(d))
            textos.push_back(texto(d, c, buffer).toString());
        else
            textos.push_back(porLer[d]);
    }
    return true;
}

void frmFFornecimentos::Carrega(const QString &filtro)
{
    auto lista = std::make_shared<Lista>();
    m_lista.reset();
    m_nomes.clear();
    m_iniciosNomes.clear();
    m_falhou = false;
    // One listing of the folder per load.
    if (Check1->isChecked())
        lista->comPdf = DocumentosPdf::Numeros(DocumentosPdf::Pasta(PastaControlo));
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (Check2->isChecked()) {
            // The documents still to pay, by date: the IDs of those the mark may leave to pay,
            // and, where it is unset, the fields the rule asks each one's settled amount by, in
            // one exchange; the rest is read as the grid shows it.
            const db::AheadRead talvez{QStringLiteral("SELECT ID FROM Faturas WHERE %1 ORDER BY data, ID").arg(porPagarSql()),
                                       porPagarValores()};
            const db::AheadRead semMarca{
                QStringLiteral("SELECT ID, tipo, nfatura, fornecedor, valortotal, CAST(data AS TEXT) FROM Faturas WHERE %1 AND pago IS NULL")
                    .arg(porPagarSql()),
                porPagarValores()};
            base.readAhead({talvez, semMarca});
            std::vector<qint64> ids;
            {
                db::RowReader r(base, talvez.sql, talvez.params, db::RowReader::InParts{});
                while (r.next())
                    ids.push_back(r.toLong(0));
            }
            QSet<qint64> pagos;
            {
                db::RowReader r(base, semMarca.sql, semMarca.params, db::RowReader::InParts{});
                while (r.next())
                    if (lista->pagoPelaRegra(base, r, 1, 2, 3, 4, 5))
                        pagos.insert(r.toLong(0));
            }
            for (const qint64 id : ids) {
                if (pagos.contains(id))
                    continue;
                lista->lugares.insert(id, lista->documentos.size());
                Lista::Documento d;
                d.id = id;
                lista->documentos.push_back(d);
            }
            lista->porData = true;
        } else {
            // Every document of the firm, the last entered first: their IDs, as runs of IDs that
            // follow one another, and the cancelled ones, whose rows are red; the rest is read as
            // the grid shows it.
            std::vector<qint64> ids;
            {
                db::RowReader r(base, QStringLiteral("SELECT MAX(ID), COUNT(*) FROM (SELECT ID, ID - ROW_NUMBER() OVER (ORDER BY ID) "
                                                     "AS sequencia FROM Faturas) s GROUP BY sequencia ORDER BY MAX(ID) DESC"));
                ids = LeituraPorBlocos::IdsDasSequencias(r);
            }
            QSet<qint64> anuladas;
            {
                db::RowReader r(base, QStringLiteral("SELECT ID FROM Faturas WHERE NOT %1").arg(DocumentoEmVigorSql()));
                while (r.next())
                    anuladas.insert(r.toLong(0));
            }
            for (const qint64 id : ids) {
                Lista::Documento d;
                d.id = id;
                d.anulada = anuladas.contains(id);
                lista->documentos.push_back(d);
            }
        }
        lista->pasta = PastaControlo;
        Lista *l = lista.get();
        lista->blocos = std::make_unique<LeituraPorBlocos>(
            lista->documentos.size(), [l](std::size_t primeiro, std::size_t fim) { l->leBloco(primeiro, fim); },
            LeituraPorBlocos::Diferido(this, [pasta = PastaControlo](const std::exception &e) {
                BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(pasta));
            }));
    } catch (const std::exception &e) {
        m_falhou = true;
        m_lista = std::move(lista);
        Mostra(filtro);
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    m_lista = std::move(lista);
    Mostra(filtro);
}

void frmFFornecimentos::Filtra(const QString &filtro)
{
    Mostra(filtro);
}

void frmFFornecimentos::Mostra(const QString &filtro)
{
    if (!m_lista)
        m_lista = std::make_shared<Lista>();
    const std::size_t n = m_lista->documentos.size();
    auto vistos = std::make_shared<std::vector<quint32>>();
    vistos->reserve(n);
    if (filtro.isEmpty()) {
        for (std::size_t d = 0; d < n; ++d)
            vistos->push_back(quint32(d));
    } else if (!m_lista->pasta.isEmpty() && db::Database::isServerPath(BaseControlo::CaminhoFicheiro(m_lista->pasta))) {
        // On a server the filter reads what it decides on: the names, each once, and the IDs of
        // the documents it keeps or leaves.
        try {
            db::Database base = BaseControlo::Abre(m_lista->pasta);
            *vistos = m_lista->comNome(base, filtro);
        } catch (const std::exception &e) {
            // The filter keeps the documents read whose names hold it, and says it could not read the rest.
            vistos->clear();
            for (std::size_t d = 0; d < n; ++d)
                if ((!m_lista->blocos || m_lista->blocos->lida(d)) && m_lista->textoDe(d, Lista::tNome).toString().toUpper().contains(filtro))
                    vistos->push_back(quint32(d));
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    } else {
        // The names in capitals, as the filter compares them, are written at the first filter of a load.
        if (m_iniciosNomes.size() != n + 1) {
            std::vector<QString> nomes;
            try {
                m_lista->leNomes(nomes);
            } catch (const std::exception &e) {
                // The filter keeps the documents whose names were read, and says it could not read the rest.
                BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
            }
            nomes.resize(n);
            m_nomes.clear();
            m_iniciosNomes.assign(1, 0);
            for (std::size_t d = 0; d < n; ++d) {
                m_nomes += nomes[d].toUpper();
                m_iniciosNomes.push_back(m_nomes.size());
            }
        }
        for (std::size_t d = 0; d < n; ++d)
            if (QStringView(m_nomes).sliced(m_iniciosNomes[d], m_iniciosNomes[d + 1] - m_iniciosNomes[d]).contains(filtro))
                vistos->push_back(quint32(d));
    }
    MostraVistos(std::move(vistos));
}

void frmFFornecimentos::MostraVistos(std::shared_ptr<std::vector<quint32>> vistos)
{
    CargaGrelha carga(*MSFG);
    m_vistos = vistos;
    MSFG->setRows(1);
    MSFG->setRows(int(vistos->size()) + 1);
    // Each column's texts are written as the grid reads them, from the documents read.
    for (int c = 1; c < MSFG->Cols(); ++c)
        MSFG->setColumnSource(c, 1,
                              {vistos->size(), [lista = m_lista, vistos, c](std::size_t i, ui::FlexGridModel::TextBuffer &buffer) {
                                   return lista->texto((*vistos)[i], c, buffer);
                               }});
    for (int linha = 1; linha <= int(vistos->size()); ++linha) {
        const Lista::Documento &d = m_lista->documentos[(*vistos)[std::size_t(linha - 1)]];
        MSFG->setRowData(linha, d.id);
        if (d.anulada)
            CorDaLinha(linha, kDocVermelho);
    }
    if (m_falhou) {
        // What was read stays, closed by a row that says the list stops there.
        const int linha = AcrescentaLinha(0, {});
        MSFG->setTextMatrix(linha, colNome, Linguagens2::Traduz(kDocSemMais));
    }
}

bool frmFFornecimentos::TextosColuna(int c, std::vector<QString> &textos)
{
    if (!m_lista || !m_vistos || m_falhou)
        return false;
    try {
        return m_lista->textosColuna(c, *m_vistos, textos);
    } catch (const std::exception &) {
        // The grid's own cells are sorted then, and what they cannot read is told as they read it.
        return false;
    }
}

void frmFFornecimentos::MostraPorOrdem(const std::vector<std::size_t> &ordem)
{
    auto vistos = std::make_shared<std::vector<quint32>>();
    vistos->reserve(ordem.size());
    for (const std::size_t i : ordem)
        vistos->push_back((*m_vistos)[i]);
    MostraVistos(std::move(vistos));
}

void frmFFornecimentos::Form_Resize()
{
    JanelaListaComercial::Form_Resize();
    AplicaLarguras(Check1->isChecked() ? kDocLargurasPdf : kDocLarguras);
}

void frmFFornecimentos::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The header, and a row that holds no document, open nothing.
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0)
        return;
    if (MSFG->Col() == colPdf) {
        if (MSFG->TextMatrix(r, colPdf) != QLatin1String("pdf"))
            return;
        const std::optional<double> numero = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colNumero));
        const QStringList ficheiros =
            numero ? DocumentosPdf::Ficheiros(DocumentosPdf::Pasta(PastaControlo), qint64(*numero)) : QStringList();
        if (ficheiros.isEmpty() || !shell::openDocument(ficheiros.front()))
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDocFalhaPdf), MsgBoxCentrada::Aviso);
        return;
    }
    if (!WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(false, MSFG->RowData(r), this);
    Actualizar();
    if (r < MSFG->Rows())
        MSFG->setRow(r);
}

void frmFFornecimentos::NovaFatura_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(false, 0, this);
    Actualizar();
}

void frmFFornecimentos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyK && Shift == ui::vbShiftMask) {
        KeyCode = 0;
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9314), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            RegraPago::Recalcula(base, [](int feito, int total) { JanelaPrincipal::MostraProgresso(feito, total); });
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        return;
    }
    if (KeyCode != ui::vbKeyEscape && Shift != 0)
        return;
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
}

void frmFFornecimentos::AbreDoFornecedorDaLinha(const QString &forma, bool pagamento)
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0 || !WindowRegistry::isRegistered(forma))
        return;
    const std::optional<double> codigo = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colFornecedor));
    if (!codigo)
        return;
    const QString nome = MSFG->TextMatrix(r, colNome);
    AbreDoFornecedor(forma, qint64(*codigo), nome, pagamento, pagamento ? QString() : nome + Linguagens2::Traduz(9315));
    if (pagamento)
        Actualizar();
}

void frmFFornecimentos::CommandB2_Click()
{
    // A payment is made to the supplier of the document chosen: with none, the user is told.
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(19050), MsgBoxCentrada::Ok);
        return;
    }
    AbreDoFornecedorDaLinha(QStringLiteral("frmFEmissaoPagamento"), true);
}

void frmFFornecimentos::CommandB1_Click()
{
    AbreDoFornecedorDaLinha(QStringLiteral("frmFContaCorrente"), false);
}
