/*
 * Asks for the group, name and company of a new purchase and adds it to the open budget. The
 * constructor builds the controls, fills the group list and limits the text lengths. Ok_Click
 * saves and closes the window only when the purchase was stored; after a refusal or an error it
 * stays open for another try. The outcome is left in Cancela and EsteID, which the opener reads
 * afterwards.
 */
#include "costcontrol/sheet/frmInserirCompra.h"

#include "common/BarraBotoes.h"
#include "common/controls/LimiteTexto.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/ControloCustosCompras.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The groups and the field lengths are read here and not at the first showing, so DbOrcamento must
// already be open when the window is built.
frmInserirCompra::frmInserirCompra(QWidget *parent)
    : ChildWindow(QStringLiteral("frmInserirCompra"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(587));
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1 = new QLabel(Linguagens2::Traduz(3007), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Linguagens2::Traduz(384), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Linguagens2::Traduz(4039), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The group is chosen from the list: two groups of one name stay two items.
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this);

    auto *campos = new QGridLayout(Frame2);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Label2, 0, 1);
    campos->addWidget(Label3, 0, 2);
    campos->addWidget(Combo1, 1, 0);
    campos->addWidget(Text1, 1, 1);
    campos->addWidget(Text2, 1, 2);
    campos->setColumnStretch(1, 2);
    campos->setColumnStretch(2, 2);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, Cancelar);

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Cancelar_Click", [&] { Cancelar_Click(); }); });
    // Without these two filters eventFilter would not see the keys pressed in the boxes.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    CarregaGrupos();
    // The name and the company take the lengths of their fields in the budget's purchases.
    for (auto [caixa, campo] : {std::pair{Text1, "MapaComparativo"}, std::pair{Text2, "nomeempresa"}})
        LimiteTexto::Limita(*caixa, LimiteTexto::DoCampo(DbOrcamento, QStringLiteral("MapasComparativos"), QString::fromLatin1(campo)));
    resize(QSize(560, sizeHint().height()).expandedTo(minimumSizeHint()));
}

void frmInserirCompra::CarregaGrupos()
{
    Combo1->clear();
    try {
        // The id is kept as the item's data, so Ok_Click identifies the group by it even when
        // names repeat.
        for (const ControloCustosCompras::Grupo &g : ControloCustosCompras::Grupos(DbOrcamento))
            Combo1->addItem(g.nome, g.id);
    } catch (const std::exception &erro) {
        // A failed read is logged without a message. The list stays empty, and Ok_Click then asks
        // for a purchase without a group.
        qWarning() << "frmInserirCompra: the groups could not be read:" << erro.what();
    }
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

bool frmInserirCompra::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objecto == Text1 || objecto == Text2)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter, on either part of the keyboard, and Right lead from Text1 to Text2 and on to Ok.
        // Returning true consumes the key, so the same press does not go on to the box or the
        // dialog.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Right) {
            if (objecto == Text1)
                Text2->setFocus(Qt::TabFocusReason);
            else
                Ok->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void frmInserirCompra::Ok_Click()
{
    // With no item selected the variant stays invalid and NovaCompra receives nullopt, not a group
    // id of 0.
    const QVariant grupo = Combo1->currentIndex() >= 0 ? Combo1->currentData() : QVariant();
    try {
        // Thrown, not reported on the spot, so that the catch below gives the same read-only
        // message here and when the database itself refuses the write.
        if (OrcamentoBloqueado || DbOrcamento.isReadOnly())
            throw db::DbError(db::ErrorCode::ReadOnly, QStringLiteral("The budget is locked."));
        const db::SaveResult r = ControloCustosCompras::NovaCompra(
            DbOrcamento, Text1->text(), Text2->text(), grupo.isValid() ? std::optional<qint64>(grupo.toLongLong()) : std::nullopt);
        if (!r.saved()) {
            // The group another user deleted is no longer offered; what was typed stays.
            MensagemGravacao::AvisaEliminado();
            CarregaGrupos();
            return;
        }
        // Reached only after a successful save; on the other paths EsteID keeps its former value.
        EsteID = r.key.toLong();
    } catch (const std::exception &erro) {
        qWarning() << "frmInserirCompra: the purchase was not added:" << erro.what();
        // The cast gives null for an exception of another type, which then gets the general
        // failure message. The window stays open with what was typed, and Cancela is not touched.
        const auto *falha = dynamic_cast<const db::DbError *>(&erro);
        const bool soLeitura = falha && falha->code() == db::ErrorCode::ReadOnly;
        MsgBoxCentrada::MostraMensagem(soLeitura ? Linguagens2::Traduz(506) : MsgOperacaoFalhou, soLeitura ? MsgBoxCentrada::Ok : MsgBoxCentrada::Informacao);
        return;
    }
    // Changed after the save and before close, so whoever reads it on closing finds the purchase
    // reported.
    Cancela = false;
    close();
}

void frmInserirCompra::Cancelar_Click()
{
    // A new window closed without either button reports the same, since Cancela starts out true.
    Cancela = true;
    close();
}
