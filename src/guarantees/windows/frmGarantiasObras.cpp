/*
 * Lists the works with their open and cash guarantee sums, adding to both the retention worked out
 * from each work's invoicing total. Those totals are held in m_faturacao: Carrega asks only for
 * the ones it lacks, so ticking the box or returning from the site record reuses them, while
 * Actualizar empties the store first. Form_Load must bring the database up to date before the list
 * is read. Double-click and Inserir both end in abreFicha, which runs the site record and decides
 * whether to reload.
 */
#include "guarantees/windows/frmGarantiasObras.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>

namespace {
constexpr int kObrasNaoLidas = 6793;
constexpr int kObrasNovaObra = 9973;
constexpr int kObrasContinuar = 615;
constexpr int kObrasPedeNome = 9974;

const QString kObrasFicha = QStringLiteral("frmControleObras");

// One entry for each grid column, in the order of enum Coluna, with an unnamed column 0 in front.
// The shares add up to 1.00; column 0 and colNObra get none, though colNObra is still filled.
std::vector<JanelaGarantias::Coluna> obrasColunas()
{
    using F = ui::FlexGrid;
    return {{QString(), 0},
            {Linguagens2::Traduz(7243), 0.10, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(7244), 0, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7237), 0.26, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(7245), 0.14, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7246), 0.10, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7247), 0.10, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7248), 0.10, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7249), 0.20}};
}

QString obrasTexto(const db::Value &v)
{
    return v.isNull() ? QString() : v.toText();
}

// A null gives an empty cell. A value that does not convert to a valid date is shown as its own
// text, so the user still sees what is stored.
QString obrasData(const db::Value &v)
{
    if (v.isNull())
        return {};
    const QDateTime d = v.toDate();
    return d.isValid() ? JanelaGarantias::Data(d.date()) : v.toText();
}

} // namespace

frmGarantiasObras::frmGarantiasObras(QWidget *parent)
    : JanelaGarantias(QStringLiteral("frmGarantiasObras"), Linguagens2::Traduz(7196), obrasColunas(),
                      QStringLiteral("GarantiasObrasH"), QStringLiteral("GarantiasObrasV"), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(7250), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    Inserir = CommandB::Novo(Linguagens2::Traduz(7251), "Inserir", this);
    connect(Inserir, &CommandB::Click, this, [this](int) { Inserir_Click(); });
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DispoeGrelhaSobreBotoes({Check1, Inserir, Label2}, Ok);
    // The site record editor belongs to another part of the program, which may not be there.
    const bool ficha = WindowRegistry::isRegistered(kObrasFicha);
    // Only the button is disabled; a double-click on a line still reaches abreFicha, which makes
    // the same check itself and returns.
    Inserir->setEnabled(ficha);
    Inserir->setToolTip(ficha ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

bool frmGarantiasObras::Form_Load()
{
    if (!Autorizado())
        return false;
    // This has to come before Abre, since the list reads guarantee tables and fields that an older
    // database may not have yet.
    if (!AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::Garantias).abre)
        return false;
    Abre();
    return true;
}

void frmGarantiasObras::Actualizar()
{
    // Without this, Carrega would find every total already held and keep showing the old
    // invoicing.
    m_faturacao.clear();
    Carrega();
    MSFG->setRedraw(true);
}

void frmGarantiasObras::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colRef, colObra);
}

void frmGarantiasObras::Check1_Click()
{
    // The held totals are kept on purpose. If 3 works with a retention are listed and the tick
    // brings in 2 more, only those 2 have their invoicing read.
    Carrega();
}

void frmGarantiasObras::Carrega()
{
    CargaGrelha carga(*MSFG);
    Label->hide();
    MSFG->setRows(1);
    Label2->clear();
    std::optional<db::Database> base = AbreBase(true);
    if (!base)
        return;
    // All reading finishes before the first row is added, so a failure leaves just the header row
    // and there are no partial rows to remove.
    std::vector<DadosGarantias::Obra> obras;
    try {
        obras = DadosGarantias::Obras(*base, Check1->isChecked());
        // The works with a retention whose invoicing the window does not hold yet, in one pass.
        QStringList porLer;
        for (const DadosGarantias::Obra &o : obras)
            if (o.retencao > 0 && !m_faturacao.contains(o.obra))
                porLer << o.obra;
        if (!porLer.isEmpty()) {
            const DadosGarantias::Faturacao f = DadosGarantias::LeFaturacao(PastaDadosEmpresa, *base, porLer, FuncoesPublicas::VerificaAcessoPasta);
            AvisaFaturacao(f.erro);
            // After a failed reading nothing is stored: the sums appear without the retention this
            // time, and the next Carrega asks for the same works again. Otherwise each requested
            // code must have a total, as the result is dereferenced unchecked.
            if (f.estado != DadosGarantias::Faturacao::Estado::Falhou)
                for (const QString &o : porLer)
                    m_faturacao.insert(o, *f.total(o));
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasObras: the works could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kObrasNaoLidas), MsgBoxCentrada::Aviso);
        return;
    }

    double totalAberto = 0;
    double totalDinheiro = 0;
    for (const DadosGarantias::Obra &o : obras) {
        double aberto = o.aberto;
        double dinheiro = o.dinheiro;
        if (o.retencao > 0 && m_faturacao.contains(o.obra)) {
            // The retention is money held in cash, so it raises both sums: with 1000 open, 200 in
            // cash and 500 retained, the line shows 1500 and 700.
            const double retido = DadosGarantias::Retencao(m_faturacao.value(o.obra), o.retencao);
            aberto += retido;
            dinheiro += retido;
        }
        totalAberto += aberto;
        totalDinheiro += dinheiro;
        const int r = AcrescentaLinha(0, {QString(), o.ref, obrasTexto(o.nobra), o.obra, obrasData(o.rececaoProvisoria),
                                          FuncoesPublicas::FormataNumero(o.inicial, 0), FuncoesPublicas::FormataNumero(aberto, 0),
                                          FuncoesPublicas::FormataNumero(dinheiro, 0), o.observacoes});
        // The tests run from weakest to strongest and the last match wins. A work awaiting both
        // inspection and reduction turns red, but with a retention of 5 it ends up grey. A
        // retention of 7 gives no colour of its own, and -1 leaves the line as it is.
        int cor = -1;
        if (o.aguardaVistoria)
            cor = RGB(255, 255, 0);
        if (o.aguardaReducao)
            cor = RGB(255, 0, 0);
        if (o.retencao == 5)
            cor = RGB(205, 200, 200);
        if (o.retencao == 10)
            cor = RGB(140, 160, 170);
        if (cor >= 0) {
            MSFG->select(r, colRef, r, MSFG->Cols() - 1);
            // Repeat fill spreads the colour over the whole selection, colRef to the last column.
            // Single fill is restored at once, or later cell settings would spread as well.
            MSFG->setFillStyle(ui::FlexGrid::flexFillRepeat);
            MSFG->setCellBackColor(cor);
            MSFG->setFillStyle(ui::FlexGrid::flexFillSingle);
        }
    }
    // Colouring moved the selection, so it is put back on the first work. An empty list has only
    // the header row, hence the test.
    if (MSFG->Rows() > 1)
        MSFG->select(1, colRef, 1, colRef);
    // The singular text serves exactly one work; zero takes the plural. The two amounts go into
    // one arg call, so the second can never replace a marker inside the first.
    Label2->setText(
        Linguagens2::Traduz(obras.size() == 1 ? 13623 : 7254).arg(obras.size()).arg(Moeda(totalAberto), Moeda(totalDinheiro)));
    AjustaAlturas();
}

void frmGarantiasObras::abreFicha(const QString &codigo, bool nova)
{
    if (!WindowRegistry::isRegistered(kObrasFicha))
        return;
    ChildWindow *ficha = WindowRegistry::create(kObrasFicha);
    if (!ficha)
        return;
    ficha->setProperty("CODIGOOBRA", codigo);
    ficha->setProperty("obracriadamanualmente", nova);
    // The property is set only for a total already held. Carrega asks for totals only for works
    // with a retention, so for other works it may stay unset.
    if (m_faturacao.contains(codigo))
        ficha->setProperty("valorfaturacao", m_faturacao.value(codigo));
    ficha->setWindowTitle(codigo);
    ui::dialogHost().runModal(*ficha);
    // The answer is taken before close(), after which the window is not touched again. A window
    // that never set this property yields false, which counts as not cancelled.
    const bool cancelado = ficha->property("cancelado").toBool();
    ficha->close();
    // A new work reloads the list even after a cancel; for an existing one a cancel keeps the rows
    // as they are.
    if (nova || !cancelado)
        Carrega();
}

void frmGarantiasObras::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    MarcaLinha(linha, kCorEmEdicao);
    abreFicha(MSFG->TextMatrix(linha, colObra).trimmed(), false);
    // Needed in both outcomes: after a reload the row is new and unmarked, and after a cancel it
    // still has the editing colour.
    MarcaLinha(linha, kCorDepois);
}

void frmGarantiasObras::Inserir_Click()
{
    const QString pergunta = Linguagens2::Traduz(kObrasNovaObra) + QStringLiteral("\n\n") + Linguagens2::Traduz(kObrasContinuar);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    const std::optional<QString> nome = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(kObrasPedeNome));
    // Cancelling gives no value and confirming an empty box gives empty text; both end here, as
    // does a name made only of blanks.
    if (!nome || nome->trimmed().isEmpty())
        return;
    abreFicha(*nome, true);
}
