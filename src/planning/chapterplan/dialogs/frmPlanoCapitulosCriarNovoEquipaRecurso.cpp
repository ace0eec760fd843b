/*
 * Creates either a team or a single resource in the price database, with one set of controls that
 * changes shape by tiporecurso. That value has to be set between construction and the first show,
 * because Form_Load runs once and picks captions and visible controls from it. Ok_Click stores the
 * entry and closes, while EditarEquipa_Click stores a team and opens the composition editor on it
 * before closing. IdNovoRegisto carries the result: it is zeroed at construction, gets the new ID
 * after a successful write, and goes back to zero on failure or Cancelar.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovoEquipaRecurso.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "common/WindowRegistry.h"
#include "planning/schedule/RegistoEquipas.h"
#include "platform/ui/DialogHost.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

constexpr int kCriarPrecoInvalido = 6487;
// Looked up by name in the registry, so this dialog needs no header of the editor and can tell
// whether it is there.
const char *const kCriarEditor = "frmPlanoCapitulosEquipasEditar";

} // namespace

frmPlanoCapitulosCriarNovoEquipaRecurso::frmPlanoCapitulosCriarNovoEquipaRecurso(QWidget *parent)
    : ChildWindow(QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso"), parent)
{
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    const auto caixa = [this](const char *nome) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    Label1 = rotulo("Label1");
    Label5 = rotulo("Label5");
    Label6 = rotulo("Label6");
    Text4 = caixa("Text4");
    Text5 = caixa("Text5");
    Text6 = caixa("Text6");
    Text4->setMinimumWidth(180);
    Text5->setMaximumWidth(60);
    // Both radio buttons share this parent, so Qt makes them exclusive by default and checking one
    // clears the other.
    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));
    EditarEquipa = CommandB::Novo(Linguagens2::Traduz(578), "EditarEquipa", this);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(220), "CommandB1", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(414), "Ok", this);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(CommandB1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB1_Click", [&] { CommandB1_Click(); }); });
    connect(EditarEquipa, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "EditarEquipa_Click", [&] { EditarEquipa_Click(); }); });

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Label5, 0, 1);
    g->addWidget(Label6, 0, 2);
    g->addWidget(Text4, 1, 0);
    g->addWidget(Text5, 1, 1);
    g->addWidget(Text6, 1, 2);
    // It lies over the cells of Text5 and Text6; Form_Load shows either the button or the two
    // boxes, never both.
    g->addWidget(EditarEquipa, 1, 1, 1, 2);
    g->addWidget(Option1, 2, 0);
    g->addWidget(Option2, 3, 0);
    auto *botoes = BarraBotoes::Linha({CommandB1, Ok});
    g->addLayout(botoes, 2, 1, 2, 2, Qt::AlignBottom);
    g->setColumnStretch(0, 1);
    // Sair stores; Cancelar, Esc and the close box make nothing.
    DefineBotoesDialogo(Ok, CommandB1);
    IdNovoRegisto = 0;
}

void frmPlanoCapitulosCriarNovoEquipaRecurso::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosCriarNovoEquipaRecurso::Form_Load()
{
    m_carregado = true;
    IdNovoRegisto = 0;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Label1->setText(Linguagens2::Traduz(581));
    Label5->setText(Linguagens2::Traduz(3009));
    Label6->setText(Linguagens2::Traduz(207));
    EditarEquipa->setCaption(Linguagens2::Traduz(578));
    Ok->setCaption(Linguagens2::Traduz(414));
    CommandB1->setCaption(Linguagens2::Traduz(220));
    const bool e = equipa();
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6), static_cast<QWidget *>(Text5),
                       static_cast<QWidget *>(Text6), static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2)})
        w->setVisible(!e);
    EditarEquipa->setVisible(e);
    if (e) {
        setWindowTitle(Linguagens2::Traduz(579));
        Label1->setText(Linguagens2::Traduz(580));
        // The composition editor comes with its own window; until then the button says so.
        const bool editor = WindowRegistry::isRegistered(QString::fromLatin1(kCriarEditor));
        EditarEquipa->setEnabled(editor);
        EditarEquipa->setToolTip(editor ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    } else {
        setWindowTitle(Linguagens2::Traduz(5091));
        Option1->setText(Linguagens2::Traduz(3016));
        Option2->setText(Linguagens2::Traduz(3019));
        (tiporecurso == 1 ? Option1 : Option2)->setChecked(true);
    }
    // Measured last, once the hidden controls no longer count in the layout.
    adjustSize();
}

void frmPlanoCapitulosCriarNovoEquipaRecurso::Ok_Click()
{
    double preco = 0;
    // An empty price counts as 0 and a team has no price to check; other text must parse before
    // anything is written.
    if (!equipa() && !Text6->text().trimmed().isEmpty()) {
        const std::optional<double> lido = FuncoesPublicas::LeNumero(Text6->text().trimmed());
        if (!lido) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kCriarPrecoInvalido).arg(Text6->text()), MsgBoxCentrada::Aviso);
            return;
        }
        preco = *lido;
    }
    if (!VerificaAdministrador())
        return;
    try {
        if (equipa()) {
            IdNovoRegisto = int(planning::criaEquipaBase(DbBaseDados, Text4->text()));
        } else {
            // The type codes are 1 for Option1 and 4 for Option2; the choice made here counts, not
            // the tiporecurso the window was opened with.
            const int tipo = Option1->isChecked() ? 1 : 4;
            IdNovoRegisto = int(planning::criaRecursoBase(DbBaseDados, Text4->text(), tipo, Text5->text(), preco));
            // Written after the creation has succeeded, and for resources alone: a new team leaves
            // the earlier value standing.
            TipoNovoRecurso = float(tipo);
        }
    } catch (const std::exception &erro) {
        // Zero tells the opener that nothing was made, and the dialog stays open.
        IdNovoRegisto = 0;
        AvisosPlano::AvisaFalha("frmPlanoCapitulosCriarNovoEquipaRecurso", erro, false);
        return;
    }
    close();
}

void frmPlanoCapitulosCriarNovoEquipaRecurso::CommandB1_Click()
{
    IdNovoRegisto = 0;
    close();
}

void frmPlanoCapitulosCriarNovoEquipaRecurso::EditarEquipa_Click()
{
    // The administrator check comes last, so it is not reached when there is no editor to open.
    if (!equipa() || !WindowRegistry::isRegistered(QString::fromLatin1(kCriarEditor)) || !VerificaAdministrador())
        return;
    const QString nome = Text4->text();
    try {
        // The team is written before the editor opens, because the editor is handed an existing
        // ID; a blank name is stored as the placeholder text.
        IdNovoRegisto = int(planning::criaEquipaBase(DbBaseDados, nome.isEmpty() ? QStringLiteral("(nova equipa)") : nome));
    } catch (const std::exception &erro) {
        IdNovoRegisto = 0;
        AvisosPlano::AvisaFalha("frmPlanoCapitulosCriarNovoEquipaRecurso", erro, false);
        return;
    }
    {
        // The editor belongs to this block and is destroyed at its end, before the dialog itself
        // closes.
        std::unique_ptr<ChildWindow> editor(WindowRegistry::create(QString::fromLatin1(kCriarEditor)));
        if (editor) {
            editor->setProperty("estaequipaID", qlonglong(IdNovoRegisto));
            editor->setProperty("nomeequipa", nome);
            ui::dialogHost().runModal(*editor);
        }
    }
    // Closing here keeps Ok from creating a second team; the dialog does not undo the one already
    // stored, however the editor was left.
    close();
}
