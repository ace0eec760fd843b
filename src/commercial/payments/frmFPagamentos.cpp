#include "commercial/payments/frmFPagamentos.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/suppliers/LeituraPorBlocos.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>

#include <limits>
#include <numeric>

namespace {

constexpr int kPagVermelho = 255;
const QString kPagJanela = QStringLiteral("frmFEmissaoPagamento");
// A server's date is read straight from the text it sends, as cheaply as a text beside it would be.
const QString kPagCampos = QStringLiteral("ID, npagamento, fornecedor, nomefornecedor, datapagamento, valorpagamento, anulada");

JanelaListaComercial::Registo pagRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7165);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = {QString(),
                    Linguagens2::Traduz(9288),
                    Linguagens2::Traduz(591),
                    Linguagens2::Traduz(9289),
                    Linguagens2::Traduz(9262),
                    Linguagens2::Traduz(544),
                    Linguagens2::Traduz(8526),
                    Linguagens2::Traduz(9291),
                    QString(), QString(), QString(), QString(), QString(), QString(), QString()};
    r.larguras = {0, 0.10, 0.10, 0.50, 0.15, 0.15, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    r.alturaCabecalho = 600;
    r.soma = true;
    // The date sorts by its day number.
    r.ordenacao = [](int c) { return JanelaListaComercial::OrdenacaoSimples(c == 4 ? 7 : c); };
    r.procuraPrimeira = 1;
    r.procuraUltima = 3;
    r.caixaFiltro = true;
    return r;
}

constexpr int kPagTextos = 7;

// Each day a list met, by its day number: its short date and its number as the sort reads it.
using PagEscritos = QHash<qint64, std::pair<QString, QString>>;

struct PagDias
{
    DiasLidos lidos;
    PagEscritos &escritos;
};

// A day as the sort reads it: its number, as the spreadsheet counts days.
QString pagNumeroDia(const QDate &dia)
{
    return QString::number(dia.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// An amount as the list shows it.
QString pagValor(double valor)
{
    FuncoesPublicas::TextoNumero escrito;
    FuncoesPublicas::FormataNumero(valor, 2, escrito);
    return FuncoesPublicas::VistaTexto(escrito).toString();
}

// A payment's cells from column 1 added to the list's texts, each read as the type it shows; a day
// is read once per stored text, as many payments share one, and written once per day. Answers
// whether the payment is cancelled.
bool pagEscreve(const db::RowReader &r, PagDias &dias, JanelaListaComercial::TextosColunas &t)
{
    const QDate dia = dias.lidos(r, 4, 4);
    const std::pair<QString, QString> *escrito = nullptr;
    if (dia.isValid()) {
        auto e = dias.escritos.constFind(dia.toJulianDay());
        if (e == dias.escritos.cend())
            e = dias.escritos.insert(dia.toJulianDay(), {FuncoesPublicas::regionalSettings().toString(dia, QLocale::ShortFormat), pagNumeroDia(dia)});
        escrito = &e.value();
    }
    const bool anulada = !r.isNull(6) && r.toBool(6);
    if (!r.isNull(1))
        t[0] += QString::number(r.toLong(1));
    if (!r.isNull(2))
        t[1] += QString::number(r.toLong(2));
    t[2] += r.toText(3);
    if (escrito)
        t[3] += escrito->first;
    if (!r.isNull(5))
        t[4] += pagValor(r.toDouble(5));
    t[5] += anulada ? QLatin1String("True") : QLatin1String("False");
    if (escrito)
        t[6] += escrito->second;
    return anulada;
}

} // namespace

frmFPagamentos::frmFPagamentos(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFPagamentos"), pagRegisto(), parent)
{
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9292), "CommandB1", this, true);
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
    DispoeBotoes({CommandB1});
}

bool frmFPagamentos::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    // The payment window comes with its own issue of the ledger.
    DisponivelSeRegistada(CommandB1, kPagJanela);
    AbreLista();
    MSFG->setColAlignment(colData, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colValor, ui::FlexGrid::flexAlignRightCenter);
    if (MSFG->Rows() > 1)
        MSFG->setRow(1);
    return true;
}

void frmFPagamentos::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    // The payments always open over the whole work area.
    if (m_maximizada)
        return;
    m_maximizada = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
}

void frmFPagamentos::PreencheLinhaPagamento(int r, const QStringList &celulas, qint64 id, bool anulada)
{
    PreencheLinha(r, id, celulas);
    CorDaLinha(r, anulada ? kPagVermelho : 0);
}

// The payments of a load. Unfiltered, the list knows every payment by its ID and cancelled mark
// from the opening and reads the rest a block at a time as the grid shows it.
struct frmFPagamentos::Lista
{
    static constexpr quint32 kSemTextos = std::numeric_limits<quint32>::max();
    JanelaListaComercial::TextosColunas textos{kPagTextos};
    std::vector<qint64> ids;
    std::vector<quint32> linhas; // each payment's row among the texts; none while it is not read
    std::vector<bool> anuladas;
    std::vector<quint32> vistos; // the places of the rows shown, those the filter keeps
    PagEscritos dias;
    QString pasta;
    std::unique_ptr<LeituraPorBlocos> blocos;

    // Payment i's text of column c (from 0).
    QStringView texto(std::size_t i, int c)
    {
        if (!blocos->lida(i))
            blocos->garante(i);
        // The cancelled mark is the opening's, as the row's colour is.
        if (c == colAnulada - 1)
            return anuladas[i] ? u"True" : u"False";
        return linhas[i] == kSemTextos ? QStringView() : textos.texto(linhas[i], c);
    }
    // The text column c shows for each payment shown, in their order: a payment read as it shows,
    // the rest read for that column's field alone. Throws the database layer's error.
    void textosColuna(int c, std::vector<QString> &textos);
    // Places primeiro..fim-1 read, where not read yet: their IDs fall from the first to the last.
    void leBloco(std::size_t primeiro, std::size_t fim)
    {
        db::Database base = BaseControlo::Abre(pasta);
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM Pagamentos WHERE ID >= ? AND ID <= ? ORDER BY ID DESC").arg(kPagCampos),
                        {ids[fim - 1], ids[primeiro]}, db::RowReader::InParts{});
        // Walked here rather than through LeituraPorBlocos::PorLugares: a closure of a member may
        // not hold this file's own types.
        PagDias lidos{{}, dias};
        std::size_t lugar = primeiro;
        while (r.next()) {
            const qint64 id = r.toLong(0);
            while (lugar < fim && ids[lugar] > id)
                ++lugar;
            if (lugar == fim)
                break;
            if (ids[lugar] != id || blocos->lida(lugar))
                continue;
            try {
                pagEscreve(r, lidos, textos);
            } catch (...) {
                textos.desfazLinha();
                throw;
            }
            linhas[lugar] = quint32(textos.linhas());
            textos.fechaLinha();
            blocos->marca(lugar);
        }
    }
};

namespace {

// The field a payments' column shows alone.
const char *const kPagCamposColunas[] = {"npagamento", "fornecedor", "nomefornecedor", "datapagamento", "valorpagamento", "anulada", "datapagamento"};

} // namespace

void frmFPagamentos::Lista::textosColuna(int c, std::vector<QString> &textos)
{
    std::vector<QString> porLer;
    // The cancelled mark is the opening's.
    if (c != colAnulada && !blocos->todasLidas()) {
        porLer.resize(ids.size());
        db::Database base = BaseControlo::Abre(pasta);
        db::RowReader r(base, QStringLiteral("SELECT ID, %1 FROM Pagamentos ORDER BY ID DESC").arg(QString::fromLatin1(kPagCamposColunas[c - 1])),
                        {}, db::RowReader::InParts{});
        PagEscritos escritos;
        PagDias lidos{{}, escritos};
        LeituraPorBlocos::PorLugares(
            r, 0, ids.size(), [this](std::size_t i) { return ids[i]; },
            [&](std::size_t i) {
                if (blocos->lida(i))
                    return;
                if (c == colData || c == colDia) {
                    // As the row writes its day.
                    const QDate dia = lidos.lidos(r, 1, 1);
                    if (dia.isValid())
                        porLer[i] = c == colData ? FuncoesPublicas::regionalSettings().toString(dia, QLocale::ShortFormat) : pagNumeroDia(dia);
                } else if (c == colValor) {
                    if (!r.isNull(1))
                        porLer[i] = pagValor(r.toDouble(1));
                } else if (c == colNome) {
                    porLer[i] = r.toText(1);
                } else if (!r.isNull(1)) {
                    porLer[i] = QString::number(r.toLong(1));
                }
            });
    }
    textos.clear();
    textos.reserve(vistos.size());
    for (const quint32 i : vistos)
        textos.push_back(c == colAnulada || blocos->lida(i) ? texto(i, c - 1).toString() : porLer[i]);
}

bool frmFPagamentos::TextosColuna(int c, std::vector<QString> &textos)
{
    if (!m_lista || c < 1 || c > kPagTextos)
        return false;
    try {
        m_lista->textosColuna(c, textos);
    } catch (const std::exception &) {
        // The grid's own cells are sorted then, and what they cannot read is told as they read it.
        return false;
    }
    return true;
}

void frmFPagamentos::MostraPorOrdem(const std::vector<std::size_t> &ordem)
{
    std::vector<quint32> vistos;
    vistos.reserve(ordem.size());
    for (const std::size_t k : ordem)
        vistos.push_back(m_lista->vistos[k]);
    m_lista->vistos = std::move(vistos);
    MostraLista();
}

void frmFPagamentos::MostraLista()
{
    const std::size_t vistos = m_lista->vistos.size();
    MSFG->setRows(1);
    MSFG->setRows(int(vistos) + 1);
    for (std::size_t k = 0; k < vistos; ++k) {
        const std::size_t i = m_lista->vistos[k];
        MSFG->setRowData(int(k) + 1, m_lista->ids[i]);
        if (m_lista->anuladas[i])
            CorDaLinha(int(k) + 1, kPagVermelho);
    }
    for (int c = 0; c < kPagTextos && c + 1 < MSFG->Cols(); ++c)
        MSFG->setColumnSource(c + 1, 1, {m_lista->vistos.size(), [lista = m_lista, c](std::size_t i, ui::FlexGridModel::TextBuffer &) {
                                             return lista->texto(lista->vistos[i], c);
                                         }});
}

void frmFPagamentos::Carrega(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    m_lista.reset();
    if (CarregaPorBlocos(filtro))
        return;
    TextosColunas textos(kPagTextos);
    std::vector<qint64> ids;
    std::vector<bool> anuladas;
    bool falhou = false;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The payments whose supplier's name holds the filter, where the list could not be read
        // as it is shown: each is read while the server still sends those after it.
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM Pagamentos ORDER BY ID DESC").arg(kPagCampos), {}, db::RowReader::InParts{});
        PagEscritos escritos;
        PagDias dias{{}, escritos};
        while (r.next())
            if (filtro.isEmpty() || r.toText(3).toUpper().contains(filtro)) {
                try {
                    const bool anulada = pagEscreve(r, dias, textos);
                    ids.push_back(r.toLong(0));
                    textos.fechaLinha();
                    anuladas.push_back(anulada);
                } catch (...) {
                    // The payment being read when it failed leaves none of its texts.
                    textos.desfazLinha();
                    ids.resize(anuladas.size());
                    throw;
                }
            }
    } catch (const std::exception &e) {
        falhou = true;
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    const int cor = MSFG->Row();
    MSFG->setRows(1);
    MSFG->setRows(int(ids.size()) + 1);
    // Fresh rows take the grid's own colour: only the cancelled ones are coloured.
    PreencheLinhas(1, textos, [&](std::size_t i) { return ids[i]; });
    for (std::size_t i = 0; i < anuladas.size(); ++i)
        if (anuladas[i])
            CorDaLinha(int(i) + 1, kPagVermelho);
    if (falhou) {
        // What was read stays, closed by a row that says the list stops there; it holds no payment.
        const int linha = AcrescentaLinha(0, {});
        MSFG->setTextMatrix(linha, colNome, Linguagens2::Traduz(9293));
    }
    MSFG->setRow(std::min(std::max(cor, 0), MSFG->Rows() - 1));
}

bool frmFPagamentos::CarregaPorBlocos(const QString &filtro)
{
    auto lista = std::make_shared<Lista>();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Every payment of the firm, the newest first: their IDs, as runs of IDs that follow one
        // another, and the cancelled ones, whose rows are red.
        {
            db::RowReader r(base, QStringLiteral("SELECT MAX(ID), COUNT(*) FROM (SELECT ID, ID - ROW_NUMBER() OVER (ORDER BY ID) "
                                                 "AS sequencia FROM Pagamentos) s GROUP BY sequencia ORDER BY MAX(ID) DESC"));
            lista->ids = LeituraPorBlocos::IdsDasSequencias(r);
        }
        QSet<qint64> anuladas;
        {
            db::RowReader r(base, QStringLiteral("SELECT ID FROM Pagamentos WHERE NOT %1").arg(DocumentoEmVigorSql()));
            while (r.next())
                anuladas.insert(r.toLong(0));
        }
        lista->anuladas.reserve(lista->ids.size());
        for (const qint64 id : lista->ids)
            lista->anuladas.push_back(anuladas.contains(id));
        if (filtro.isEmpty()) {
            lista->vistos.resize(lista->ids.size());
            std::iota(lista->vistos.begin(), lista->vistos.end(), 0u);
        } else {
            // The payments whose supplier's name holds the filter, found by the one field it
            // compares (a payment without a name is kept by no filter, and reads none).
            db::RowReader r(base, QStringLiteral("SELECT ID, nomefornecedor FROM Pagamentos WHERE nomefornecedor <> '' ORDER BY ID DESC"), {},
                            db::RowReader::InParts{});
            LeituraPorBlocos::PorLugares(
                r, 0, lista->ids.size(), [&](std::size_t i) { return lista->ids[i]; },
                [&](std::size_t i) {
                    if (r.toText(1).toUpper().contains(filtro))
                        lista->vistos.push_back(quint32(i));
                });
        }
    } catch (const std::exception &) {
        // The whole read tells what failed and keeps what it could read.
        return false;
    }
    const std::size_t n = lista->ids.size();
    lista->linhas.assign(n, Lista::kSemTextos);
    lista->pasta = PastaControlo;
    Lista *l = lista.get();
    lista->blocos = std::make_unique<LeituraPorBlocos>(
        n, [l](std::size_t primeiro, std::size_t fim) { l->leBloco(primeiro, fim); },
        LeituraPorBlocos::Diferido(this, [pasta = PastaControlo](const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(pasta));
        }));
    m_lista = std::move(lista);
    const int cor = MSFG->Row();
    MostraLista();
    MSFG->setRow(std::min(std::max(cor, 0), MSFG->Rows() - 1));
    return true;
}

void frmFPagamentos::Actualizar()
{
    Carrega(QString());
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmFPagamentos::ActualizaLinha(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows() || MSFG->RowData(linha) == 0)
        return;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM Pagamentos WHERE ID = ?").arg(kPagCampos), {MSFG->RowData(linha)});
        if (m_lista && MSFG->model().hasColumnSource(1) && std::size_t(linha) <= m_lista->vistos.size()
            && m_lista->ids[m_lista->vistos[std::size_t(linha - 1)]] == MSFG->RowData(linha)) {
            // The list read as it is shown: the payment's texts are its own again, and the rest
            // stays unread.
            if (r.next()) {
                const std::size_t i = m_lista->vistos[std::size_t(linha - 1)];
                PagDias dias{{}, m_lista->dias};
                m_lista->anuladas[i] = pagEscreve(r, dias, m_lista->textos);
                m_lista->linhas[i] = quint32(m_lista->textos.linhas());
                m_lista->textos.fechaLinha();
                m_lista->blocos->marca(i);
                MostraLista();
                CorDaLinha(linha, m_lista->anuladas[i] ? kPagVermelho : 0);
            }
            MSFG->setRow(linha);
            return;
        }
        PagEscritos escritos;
        PagDias dias{{}, escritos};
        if (r.next()) {
            TextosColunas textos(kPagTextos);
            const bool anulada = pagEscreve(r, dias, textos);
            textos.fechaLinha();
            QStringList celulas;
            for (int c = 0; c < kPagTextos; ++c)
                celulas << textos.texto(0, c).toString();
            PreencheLinhaPagamento(linha, celulas, r.toLong(0), anulada);
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    MSFG->setRow(linha);
}

void frmFPagamentos::AbrePagamento(int linha)
{
    QPointer<ChildWindow> janela(WindowRegistry::create(kPagJanela));
    if (!janela)
        return;
    if (linha > 0) {
        janela->setProperty("IdPagamento", MSFG->RowData(linha));
        janela->setProperty("npagamento", FuncoesPublicas::LeNumero(MSFG->TextMatrix(linha, colNumero)).value_or(0));
        janela->setProperty("Fornecedor", FuncoesPublicas::LeNumero(MSFG->TextMatrix(linha, colFornecedor)).value_or(0));
        janela->setProperty("nomefornecedor", MSFG->TextMatrix(linha, colNome));
        janela->setProperty("PagamentoAnulado", MSFG->TextMatrix(linha, colAnulada) == QLatin1String("True"));
    } else {
        janela->setProperty("npagamento", 0);
        janela->setProperty("nomefornecedor", QString());
        janela->setProperty("datadestedocumento", Relogio::Hoje());
    }
    ui::dialogHost().runModal(*janela);
    if (janela && WindowRegistry::policy(kPagJanela) == WindowRegistry::Policy::New)
        delete janela.data();
}

void frmFPagamentos::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The header, and the row that says the list stops, hold no payment.
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0 || !WindowRegistry::isRegistered(kPagJanela))
        return;
    AbrePagamento(r);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    ActualizaLinha(r);
}

void frmFPagamentos::CommandB1_Click()
{
    if (!WindowRegistry::isRegistered(kPagJanela))
        return;
    AbrePagamento(0);
    Actualizar();
}
