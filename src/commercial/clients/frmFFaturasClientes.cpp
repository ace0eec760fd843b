#include "commercial/clients/frmFFaturasClientes.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QHash>
#include <QLocale>

#include <charconv>

namespace {

constexpr int kFcVermelho = 255;
constexpr int kFcSemMais = 6716;

const QString kFcCampos = QStringLiteral("ID, tipo, nfatura, refcliente, cliente, nomecliente, data, valorsemiva, iva, valortotal, "
                                         "datapagamento, conferida, responsavel, anulada, pago");

JanelaListaComercial::Registo fcRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7162);
    r.chaveAltura = QStringLiteral("ControleHFClientes");
    r.chaveLargura = QStringLiteral("ControleWFClientes");
    r.cabecalhos = {QString(),
                    Linguagens2::Traduz(8389),
                    Linguagens2::Traduz(9225),
                    Linguagens2::Traduz(9226),
                    Linguagens2::Traduz(585),
                    Linguagens2::Traduz(9227),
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
    r.larguras = {0, 0.05, 0.07, 0.10, 0, 0.20, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.10, 0, 0, 0.02, 0};
    r.alturaCabecalho = 800;
    r.soma = true;
    r.ordenacao = JanelaListaComercial::OrdenacaoDocumentos();
    r.procuraPrimeira = 2;
    r.procuraUltima = 5;
    r.caixaFiltro = true;
    return r;
}

// A day's short date text; a load keeps each day's text, as one day holds many invoices.
QString fcData(const db::RowReader &r, int i, QHash<qint64, QString> &dias)
{
    const QDate d = r.toDay(i);
    if (!d.isValid())
        return QString();
    auto t = dias.find(d.toJulianDay());
    if (t == dias.end())
        t = dias.insert(d.toJulianDay(), FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat));
    return *t;
}

// An amount with two decimals, or as plain text (the regional decimal separator, no grouping).
QString fcValor(const db::RowReader &r, int i, bool formatado, QChar ponto)
{
    if (r.isNull(i))
        return QString();
    if (formatado)
        return FuncoesPublicas::FormataNumero(r.toDouble(i), 2);
    char texto[32];
    const auto fim = std::to_chars(texto, texto + sizeof texto, r.toDouble(i), std::chars_format::general, 15).ptr;
    return QString::fromLatin1(texto, int(fim - texto)).replace(QLatin1Char('.'), ponto);
}

} // namespace

frmFFaturasClientes::frmFFaturasClientes(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFFaturasClientes"), fcRegisto(), parent)
{
    NovaFatura = CommandB::Novo(Linguagens2::Traduz(9236), "NovaFatura", this, true);
    connect(NovaFatura, &CommandB::Click, this, [this](int) { NovaFatura_Click(); });
    DispoeBotoes({NovaFatura});
}

bool frmFFaturasClientes::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    // The client documents' tables come from the outside program the first time they are needed.
    MsgBoxCentrada::MostraMensagens(DocumentosClientes::CriaEImporta(PastaControlo, PastaDadosEmpresa).mensagens);
    DisponivelSeRegistada(NovaFatura, QStringLiteral("frmFListaFaturas"));
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    AbreLista();
    for (int c = 1; c <= 7; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(colPago, ui::FlexGrid::flexAlignCenterCenter);
    if (MSFG->Rows() > 1)
        MSFG->setRow(1);
    return true;
}

namespace {

// One record as its row shows it; a Null shows empty.
// A check shown only when its text reads as a date; most hold a mark, and each text is read once.
QString fcConferida(const QString &texto, QHash<QString, bool> &lidos)
{
    if (texto.size() < 6 || !texto.front().isDigit())
        return QString();
    auto v = lidos.find(texto);
    if (v == lidos.end())
        v = lidos.insert(texto, db::Value::dateFromText(texto).isValid());
    return *v ? texto : QString();
}

struct Formatos
{
    QHash<QString, bool> conferencias;
    QChar ponto = FuncoesPublicas::regionalSettings().decimalPoint().front();
    QHash<qint64, QString> dias;
};

void fcLe(const db::RowReader &r, qint64 &id, QString &nome, bool &anulada, QStringList &c, Formatos &f)
{
    id = r.toLong(0);
    nome = r.toText(5);
    c.resize(19);
    c[0] = r.toText(1);
    c[1] = r.isNull(2) ? QString() : QString::number(r.toLong(2));
    c[2] = r.toText(3);
    c[3] = r.isNull(4) ? QString() : QString::number(r.toLong(4));
    c[4] = nome;
    c[5] = fcData(r, 6, f.dias);
    c[6] = fcValor(r, 7, true, f.ponto);
    c[7] = fcValor(r, 7, false, f.ponto);
    c[8] = fcValor(r, 8, true, f.ponto);
    c[9] = fcValor(r, 8, false, f.ponto);
    c[10] = fcValor(r, 9, true, f.ponto);
    c[11] = fcValor(r, 9, false, f.ponto);
    c[12] = fcData(r, 10, f.dias);
    c[13] = fcConferida(r.toText(11), f.conferencias);
    c[14] = r.toText(12);
    anulada = !r.isNull(13) && r.toBool(13);
    c[15] = anulada ? QStringLiteral("True") : QStringLiteral("False");
    c[16] = QString();
    c[17] = !r.isNull(14) && r.toBool(14) ? QStringLiteral("v") : QString();
    const QDate dia = r.toDay(6);
    c[18] = dia.isValid() ? dia.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

void frmFFaturasClientes::Carrega(const QString &filtro)
{
    m_documentos.clear();
    m_falhou = false;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM FaturasClientes ORDER BY ID DESC").arg(kFcCampos));
        Formatos formatos;
        while (r.next()) {
            Documento d;
            QString nome;
            fcLe(r, d.id, nome, d.anulada, d.celulas, formatos);
            d.nome = nome.toUpper();
            // Kept at their exact size, the grid takes the cells as they are at every filter key.
            for (QString &t : d.celulas)
                t.squeeze();
            m_documentos.push_back(std::move(d));
        }
    } catch (const std::exception &e) {
        m_falhou = true;
        Mostra(filtro);
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    Mostra(filtro);
}

void frmFFaturasClientes::Filtra(const QString &filtro)
{
    Mostra(filtro);
}

void frmFFaturasClientes::EscreveLinha(int linha, const Documento &d, bool corNegra)
{
    PreencheLinha(linha, d.id, d.celulas);
    // A new row takes the grid's own colour; a row written again may have been red before.
    if (d.anulada || corNegra)
        CorDaLinha(linha, d.anulada ? kFcVermelho : 0);
}

void frmFFaturasClientes::Mostra(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    std::vector<const Documento *> vistos;
    for (const Documento &d : m_documentos)
        if (filtro.isEmpty() || d.nome.contains(filtro))
            vistos.push_back(&d);
    MSFG->setRows(1);
    MSFG->setRows(int(vistos.size()) + 1);
    PreencheLinhas(1, vistos.size(), [&](std::size_t i) { return vistos[i]->id; },
                   [&](std::size_t i) -> const QStringList & { return vistos[i]->celulas; });
    for (int linha = 1; linha <= int(vistos.size()); ++linha)
        if (vistos[std::size_t(linha - 1)]->anulada)
            CorDaLinha(linha, kFcVermelho);
    if (m_falhou) {
        // What was read stays, closed by a row that says the list stops there; it opens nothing.
        const int linha = AcrescentaLinha(0, {});
        MSFG->setTextMatrix(linha, colNome, Linguagens2::Traduz(kFcSemMais));
    }
}

void frmFFaturasClientes::ActualizaLinha(int n)
{
    if (n < 1 || n >= MSFG->Rows() || MSFG->RowData(n) <= 0)
        return;
    const qint64 id = MSFG->RowData(n);
    const auto guardado = std::find_if(m_documentos.begin(), m_documentos.end(), [id](const Documento &d) { return d.id == id; });
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM FaturasClientes WHERE ID = ?").arg(kFcCampos), {id});
        if (!r.next()) {
            // Gone meanwhile: its row goes, the others stay where they are.
            if (guardado != m_documentos.end())
                m_documentos.erase(guardado);
            MSFG->RemoveItem(n);
            return;
        }
        Documento d;
        QString nome;
        Formatos formatos;
        fcLe(r, d.id, nome, d.anulada, d.celulas, formatos);
        d.nome = nome.toUpper();
        if (guardado != m_documentos.end())
            *guardado = d;
        EscreveLinha(n, d, true);
    } catch (const std::exception &) {
        Actualizar();
        return;
    }
    MSFG->select(n, 0, n, MSFG->Cols() - 1);
    MSFG->select(n, MSFG->Col(), n, MSFG->Col());
}

void frmFFaturasClientes::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The header, and the row that says the list stopped, open nothing.
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) <= 0 || !WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(true, MSFG->RowData(r), this);
    ActualizaLinha(r);
}

void frmFFaturasClientes::NovaFatura_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(true, 0, this);
    Carrega(QString());
}

void frmFFaturasClientes::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode != ui::vbKeyEscape && Shift != 0)
        return;
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
}
