/*
 * Shows the works in execution in one month with their invoiced and remaining amounts, and stores
 * the three marks typed beside them. The flag proprias decides both where the invoicing is read
 * from and which columns are visible, so it has to be set before load(). CarregaFlexGrid fills
 * m_obras and the grid in the same order, and GravaLinhas relies on that order to get from a row
 * back to its work. The base class drives the editing and reloads after each attempt to save.
 */
#include "indicators/monthly/frmControleObrasAutos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/XbaseError.h"

#include <QLabel>

namespace {

namespace WMI = IndicadoresMensaisObras;

// One entry for each of the columns in Coluna order, including those that AplicaLarguras keeps at
// no width.
const int autosCabecalhos[frmControleObrasAutos::NumColunas] = {
    3006, 3020, 7237, 8473, 8474, 8475, 8476,
    8477, 8478, 8479, 8480, 7289,
    8481, 7291, 7292, 0, 0, 0, 0};

} // namespace

frmControleObrasAutos::frmControleObrasAutos(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControleObrasAutos"), NumColunas, {"ControleObrasAutosH", "ControleObrasAutosV", 3000, 5000},
                        parent)
{
    setWindowTitle(Linguagens2::Traduz(8482));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The editable range covers the three mark columns, which GravaLinhas checks again before
    // writing.
    PrimeiraColunaEditavel = ColIncumprimento;
    UltimaColunaEditavel = ColAmbiente;
    AlturaCabecalho = 1000;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(autosCabecalhos[c]));
    for (int c = 3; c < NumColunas; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setWordWrap(true);
    // Gives the widths for the default of proprias; the opener can change the flag only after
    // construction, so load() works them out again.
    AplicaLarguras();
    DispoeJanela({Label2, Label3});
}

bool frmControleObrasAutos::load()
{
    // Set first, so that showEvent does not repeat a load the opener has already made, successful
    // or not.
    m_carregada = true;
    AplicaLarguras();
    const bool carregada = CarregaMes(m_data, m_mes);
    // Larguras holds only shares; Form_Resize turns them into column widths. Without this call a
    // change of proprias would not show until the window was next resized.
    Form_Resize();
    return carregada;
}

// The marks are the outside view's: the firm's own view shows the figures alone.
void frmControleObrasAutos::AplicaLarguras()
{
    // The position in the list is the column number: in the own view column 2 takes 0.40 and
    // columns 7 to 9 take 0.20 each, together the full width. The outside view gives up part of
    // that to columns 12 to 14, the marks.
    Larguras = proprias ? std::vector<double>{0, 0, 0.40, 0, 0, 0, 0, 0.20, 0.20, 0.20}
                        : std::vector<double>{0, 0, 0.25, 0, 0, 0, 0, 0.13, 0.13, 0.13, 0, 0, 0.12, 0.12, 0.12};
    // Form_Resize skips columns that have no entry, so the list is filled up with zeros to hide
    // the rest instead of leaving them at their former width.
    Larguras.resize(NumColunas, 0);
}

void frmControleObrasAutos::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void frmControleObrasAutos::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    Label->hide();
    MSFG->setRows(1);
    // Both totals go to zero before anything can fail, so that each early return leaves them in
    // agreement with the empty grid.
    Label2->setText(Linguagens2::Traduz(8483) + FuncoesPublicas::FormataNumero(0, 0));
    Label3->setText(Linguagens2::Traduz(8484) + FuncoesPublicas::FormataNumero(0, 0));
    if (!m_mes)
        return;
    std::vector<WMI::ObraEmExecucao> &obras = m_obras;
    obras.clear();
    // Only the outside view needs the postings' folder, and a problem with it is told before any
    // read is tried.
    const QString pasta = proprias ? QString() : LancamentosLedgora::PastaEmpresa();
    if (!proprias)
        if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(pasta)) {
            MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
            return;
        }
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        obras = WMI::ObrasEmExecucao(base, *m_mes, pasta);
    } catch (const xbase::Error &erro) {
        // A failure in the postings is told with their folder; other failures are told as failures
        // of the control store. Either way obras stays empty, as it was cleared above.
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pasta), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    MSFG->setRows(1 + int(obras.size()));
    double faturado = 0, porFaturar = 0;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const WMI::ObraEmExecucao &o = obras[std::size_t(r - 1)];
        // A work may have no row of its own for this month yet, and then the Id cell stays empty.
        MSFG->setTextMatrix(r, ColId, o.idMes ? QString::number(*o.idMes) : QString());
        MSFG->setTextMatrix(r, ColObra, o.obra);
        for (int c : {3, 4, 5})
            MSFG->setTextMatrix(r, c, QStringLiteral("0"));
        MSFG->setTextMatrix(r, ColAutosAcumulados, FuncoesPublicas::FormataNumero(o.autosAcumulados, 0));
        MSFG->setTextMatrix(r, ColValor, FuncoesPublicas::FormataNumero(o.valor, 0));
        MSFG->setTextMatrix(r, ColFaturado, FuncoesPublicas::FormataNumero(o.faturado, 0));
        // From the two figures as shown; nothing left when more was invoiced than the work is worth.
        const double valor = FuncoesPublicas::ArredondaMontante(o.valor, 0), fat = FuncoesPublicas::ArredondaMontante(o.faturado, 0);
        // With a value of 1000.4 and 400.6 invoiced the row shows 1000 and 401, and 599 is left;
        // the unrounded difference would show 600 and not agree with the row.
        const double resta = std::max(0.0, valor - fat);
        MSFG->setTextMatrix(r, ColPorFaturar, FuncoesPublicas::FormataNumero(resta, 0));
        MSFG->setTextMatrix(r, ColIncumprimento, o.marcas[0]);
        MSFG->setTextMatrix(r, ColSeguranca, o.marcas[1]);
        MSFG->setTextMatrix(r, ColAmbiente, o.marcas[2]);
        // The totals add the rounded figures, so they match the rows shown. A work invoiced beyond
        // its value does not lower the total left: 1000 with 1200 invoiced and 500 with 200
        // invoiced leave 300, not 100.
        faturado += fat;
        porFaturar += resta;
    }
    Label2->setText(Linguagens2::Traduz(8483) + FuncoesPublicas::FormataNumero(faturado, 0));
    Label3->setText(Linguagens2::Traduz(8484) + FuncoesPublicas::FormataNumero(porFaturar, 0));
    if (MSFG->Rows() > 1) {
        // The colour is set on the current cell, so the loop has to move it; the position is kept
        // here and put back afterwards.
        const int linha = MSFG->Row(), coluna = MSFG->Col();
        for (int c = ColIncumprimento; c <= ColAmbiente; ++c)
            for (int r = 1; r < MSFG->Rows(); ++r) {
                MSFG->setRow(r);
                MSFG->setCol(c);
                MSFG->setCellBackColor(RGB(240, 240, 130));
            }
        MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
        MSFG->setCol(coluna);
    }
}

bool frmControleObrasAutos::GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto)
{
    if (!m_mes || coluna < ColIncumprimento || coluna > ColAmbiente)
        return false;
    // Relies on Marca numbering its values from 0 in the order of the mark columns: column 13
    // gives 1. The same order is used for o.marcas when the grid is filled.
    const WMI::Marca marca = WMI::Marca(coluna - ColIncumprimento);
    db::Value valor = texto;
    // The deadline mark is kept as the text typed. The other two take a number, and blank text is
    // passed on as an empty value so that a mark can be cleared.
    if (marca != WMI::Marca::Incumprimento) {
        if (texto.trimmed().isEmpty()) {
            valor = db::Value();
        } else if (const std::optional<double> numero = FuncoesPublicas::AvaliaNumeroEscrito(texto)) {
            valor = *numero;
        } else {
            // The evaluator has said why.
            return false;
        }
    }
    // The works as the month was read, which the save compares with.
    std::vector<WMI::ObraEmExecucao> lidas;
    // Goes by position, since a work without an Id for the month could not be found by one. Rows
    // outside the list read are skipped.
    for (const int r : linhas)
        if (r >= 1 && r - 1 < int(m_obras.size()))
            lidas.push_back(m_obras[std::size_t(r - 1)]);
    if (lidas.empty())
        return false;
    db::SaveResult r;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        r = WMI::GravaMarca(base, *m_mes, lidas, marca, valor);
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
        return false;
    }
    // Refused, the reload that follows shows the month as stored.
    const auto classe = [](const db::Value &v) { return v.isNumeric() ? FuncoesPublicas::FormataQuantidade(v.toDouble(), 10) : v.toText(); };
    // Pairs each stored field with its heading for the message. The numeric marks also pass
    // through classe, which falls back to plain text when the value is not a number.
    return MensagemGravacao::Avisa(r, {{WMI::CampoMarca(WMI::Marca::Incumprimento), MSFG->TextMatrix(0, ColIncumprimento), {}},
                                       {WMI::CampoMarca(WMI::Marca::Seguranca), MSFG->TextMatrix(0, ColSeguranca), classe},
                                       {WMI::CampoMarca(WMI::Marca::Ambiente), MSFG->TextMatrix(0, ColAmbiente), classe}});
}

// The name identifies the row across a reload, because the Id cell can be empty. If two rows have
// the same name, the first is the one found again.
QString frmControleObrasAutos::ChaveLinha(int linha) const
{
    return MSFG->TextMatrix(linha, ColObra);
}

void frmControleObrasAutos::Procurar()
{
    ProcuraTexto();
}

void frmControleObrasAutos::Copiar()
{
    CopiaBloco();
}
