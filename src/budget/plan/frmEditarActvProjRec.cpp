/*
 * Shows one plan task's resource assignments in a grid and writes the edited quantities into the
 * open plan. The first show loads the rows; a typed quantity is checked, kept in the grid and its
 * row marked; Ok compares the task's assignment UIDs with those loaded, converts the marked rows
 * and then writes them. Grid row r, counted from 1, and entry r - 1 of the UID list are the same
 * assignment, so the two must be rebuilt together. PlanoAlterado tells the opener whether a write
 * was accepted.
 */
#include "budget/plan/frmEditarActvProjRec.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QLabel>

#include <cmath>

namespace {

namespace tw = ui::twips;

constexpr int projRecAtribuicoesMudaram = 5986;
constexpr int projRecCancelar = 220;
constexpr int projRecTitulo = 122;

// Text that is not a number, zero and negatives all give omissao, so a stored width of 0 opens the
// window at its 7500 twips.
int projRecDefinicao(const char *chave, int omissao)
{
    bool ok = false;
    const int v = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave),
                                       QString::number(omissao))
                      .toInt(&ok);
    return ok && v > 0 ? v : omissao;
}

} // namespace

frmEditarActvProjRec::frmEditarActvProjRec(QWidget *parent) : JanelaGrelha(QStringLiteral("frmEditarActvProjRec"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(projRecTitulo));
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(9131));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(projRecCancelar));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    PrimeiraColunaEditavel = 3;
    UltimaColunaEditavel = 3;
    MSFG->setCols(4);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmEditarActvProjRec::showEvent(QShowEvent *event)
{
    // Loading runs on the first show only, so a window hidden and shown again keeps the quantities
    // typed so far.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
    JanelaGrelha::showEvent(event);
    MSFG->setCol(1);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmEditarActvProjRec::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    resize(tw::toPixelsX(projRecDefinicao("EditarActvProjRecW", 7500)), tw::toPixelsY(projRecDefinicao("EditarActvProjRecH", 6000)));
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(3006));
    MSFG->setTextMatrix(0, 2, Linguagens2::Traduz(3030));
    MSFG->setTextMatrix(0, 3, Linguagens2::Traduz(4122));
    CarregaRecursos();
    Form_Resize();
}

// Rebuilds the rows from the plan and forgets pending edits. Without a plan, or with a UID the
// plan does not hold, only the heading row is left and nothing can be edited.
void frmEditarActvProjRec::CarregaRecursos()
{
    MSFG->setRows(1);
    m_uids.clear();
    m_editadas.clear();
    const office::PlanTask t = pjApplication ? pjApplication->taskByUid(EstaTarefa) : office::PlanTask();
    if (!t)
        return;
    for (const office::PlanAssignment &a : t.assignments()) {
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        MSFG->setTextMatrix(r, 0, QString::number(a.uid));
        MSFG->setTextMatrix(r, 1, QString::number(a.resourceUid));
        MSFG->setTextMatrix(r, 2, a.resourceName);
        MSFG->setTextMatrix(r, 3, ListaArtigosTexto::Simples(a.units));
        // Pushed in the same pass that adds the row, which is what lets Ok find row r's UID at r -
        // 1.
        m_uids.push_back(a.uid);
    }
}

void frmEditarActvProjRec::Actualizar()
{
    CarregaRecursos();
    MSFG->setRedraw(true);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmEditarActvProjRec::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        Cancelar_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

bool frmEditarActvProjRec::GravaCelula(int linha, int coluna, const QString &texto)
{
    // A text that is not a number is refused here, with the cell as it was.
    if (!FuncoesPublicas::AvaliaNumeroEscrito(texto))
        return false;
    MSFG->setTextMatrix(linha, coluna, texto);
    // The text stays as typed and is rounded only at Ok. Being a set, the marks hold a row edited
    // twice once, and Ok takes its last text.
    m_editadas.insert(linha);
    return true;
}

void frmEditarActvProjRec::Ok_Click()
{
    const office::PlanTask t = pjApplication ? pjApplication->taskByUid(EstaTarefa) : office::PlanTask();
    if (!m_editadas.empty()) {
        std::vector<qint64> agora;
        if (t)
            for (const office::PlanAssignment &a : t.assignments())
                agora.push_back(a.uid);
        // The order counts too, since rows are matched to UIDs by position. A missing plan or task
        // gives an empty list, which differs from the one an edited row was loaded with, so the
        // writing loop can use pjApplication without testing it.
        if (agora != m_uids) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(projRecAtribuicoesMudaram), MsgBoxCentrada::Aviso);
            return;
        }
        // Every value is read before any is written, so a refused one leaves the plan untouched.
        std::vector<std::pair<qint64, double>> escritas;
        // A typed 2.5 is written as 2, 3.5 as 4 and 0.4 as 0.
        for (int r : m_editadas) {
            const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(MSFG->TextMatrix(r, 3));
            if (!v)
                return;
            // Quantities are whole here: the nearest, halves to the even one.
            escritas.emplace_back(m_uids[std::size_t(r - 1)], std::nearbyint(*v));
        }
        // The call stands to the left of || so that it runs for each row. The other way round, the
        // first success would short-circuit the rest and leave those quantities unwritten.
        for (const auto &[uid, unidades] : escritas)
            PlanoAlterado = pjApplication->setAssignmentUnits(uid, unidades) || PlanoAlterado;
    }
    // The size is stored in twips, the unit Form_Load reads back, and only when Ok gets this far;
    // Cancelar leaves the stored size alone.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EditarActvProjRecH"),
                          QString::number(tw::fromPixelsY(height())));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EditarActvProjRecW"),
                          QString::number(tw::fromPixelsX(width())));
    close();
}

void frmEditarActvProjRec::Cancelar_Click()
{
    close();
}

void frmEditarActvProjRec::Form_Resize()
{
    const int largura = tw::fromPixelsX(width());
    const int altura = tw::fromPixelsY(height());
    // Redraw is off while the widths change, so the grid is not painted half laid out.
    MSFG->setRedraw(false);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 2);
    BarraBotoes::Coloca(*this, {Cancelar, Ok});
    const int w = tw::fromPixelsX(MSFG->width()) - 320;
    // Zero width hides the assignment UIDs. The other columns share w as 0.2, 0.6 and 0.19: for
    // 7000 twips that is 1400, 4200 and 1330, leaving 70 unused.
    MSFG->setColWidth(0, 0);
    MSFG->setColWidth(1, int(0.2 * w));
    MSFG->setColWidth(2, int(0.6 * w));
    MSFG->setColWidth(3, int(0.19 * w));
    MSFG->setRedraw(true);
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(2))));
    JanelaGrelha::Form_Resize();
}
