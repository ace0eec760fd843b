/*
 * Asks whether one client document counts as an advance payment and stores the answer as a mark in
 * the cost-control database. The first show fills m_lida from the stored mark or, without one,
 * from the site's credits, and checks the matching radio button. The button then saves the choice
 * together with m_lida, the state the user was shown. The document's properties must be set before
 * the window is shown, since the load reads them then. Database errors end as messages, and a save
 * that fails leaves the dialog open.
 */
#include "costcontrol/monthly/frmControle6.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmControle6::frmControle6(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControle6"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8067));
    Label1 = new QLabel(Linguagens2::Traduz(8068), this);
    Option1 = new QRadioButton(Linguagens2::Traduz(7403), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(7404), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Both radio buttons have this window as parent, so Qt makes them exclusive: checking one
    // clears the other, and no code here unchecks either.
    Option2->setChecked(true);
    Command1 = CommandB::Novo(Linguagens2::Traduz(204), "Command1", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    auto *botoes = BarraBotoes::Linha({Command1});
    layout->addLayout(botoes);
    DefineBotoesDialogo(Command1, nullptr);
    const QString nome = objectName();
    connect(Command1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Command1_Click", [&] { Command1_Click(); }); });
    // A small dialog: the size its label and buttons need.
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

void frmControle6::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window hidden and shown again gets another show event; loading then would replace an
    // answer chosen but not yet saved.
    if (m_carregada)
        return;
    m_carregada = true;
    Form_Load();
}

void frmControle6::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Emptied first, so a failed read leaves no earlier mark behind for the save to compare with.
    m_lida = {};
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        if (const std::optional<Adiantamentos::Marca> marca = Adiantamentos::LeMarca(base, cliente, tipofatura, fatura, data.date()))
            m_lida = *marca;
        else
            m_lida.adiantamento = AdiantamentoNosCreditos(base);
    } catch (const std::exception &erro) {
        // "Não" stays chosen; "Sair" tells again if the file still cannot be written.
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    (m_lida.adiantamento ? Option1 : Option2)->setChecked(true);
}

// A document with no mark yet is what the site's credits make of it, over the source they are
// read from: the dialog offers the answer the figures already follow.
bool frmControle6::AdiantamentoNosCreditos(const db::Database &base)
{
    const std::unique_ptr<ResultadosMensais::FonteClientes> fonte = ResultadosMensais::Fonte(ModoControloCustos);
    try {
        return CreditosObra::Creditos::Le(base, *fonte, obra).Adiantamento(cliente, tipofatura, fatura, data.date());
    } catch (const std::exception &erro) {
        // With the own source the error goes on to Form_Load, which tells it as a failure of the
        // cost-control file. Otherwise it is told here with the company folder, and false lets the
        // dialog open on "Não".
        if (ModoControloCustos)
            throw;
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, LancamentosLedgora::PastaEmpresa()), MsgBoxCentrada::Aviso);
        return false;
    }
}

void frmControle6::Command1_Click()
{
    const bool sim = Option1->isChecked();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const db::SaveResult r = Adiantamentos::GravaMarca(base, m_lida, {fatura, tipofatura, cliente, obra, valor, data}, sim);
        // The lambda turns a stored true or false into the caption of its button, so the message
        // can use the dialog's own words.
        if (!MensagemGravacao::Avisa(r, {{QStringLiteral("adiantamento"), Label1->text(),
                                          [this](const db::Value &v) { return (v.toBool() ? Option1 : Option2)->text(); }}})) {
            // Shown as stored now, the dialog stays open on it.
            Form_Load();
            return;
        }
    } catch (const std::exception &erro) {
        // Nothing was written: the dialog stays open with the answer chosen.
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    close();
}
