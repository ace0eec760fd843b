/*
 * Shows one task's done mark for a month as two exclusive radio buttons and stores the choice when
 * the user leaves through Ok. The first show runs Form_Load, which reads the mark by the key
 * fields, so the opener has to fill those before showing the window. m_lida links the two ends: it
 * is empty until a read succeeds, and Ok_Click compares the chosen state with it to decide whether
 * there is anything to write.
 */
#include "quality/tasks/frmSGQTarefas4.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "quality/tasks/AvisosTarefas.h"

#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frmSGQTarefas4::frmSGQTarefas4(EsquemaQualidade::Vista vista, QWidget *parent)
    : ChildWindow(vista == EsquemaQualidade::Vista::Sistema ? QStringLiteral("frmSGQTarefas4") : QStringLiteral("frmSGQTarefas8"), parent),
      m_vista(vista)
{
    setWindowTitle(vista == EsquemaQualidade::Vista::Sistema ? Linguagens2::Traduz(7269) : Linguagens2::Traduz(445));
    Executada = new QRadioButton(Linguagens2::Traduz(9040), this);
    Executada->setObjectName(QStringLiteral("Executada"));
    PorExecutar = new QRadioButton(Linguagens2::Traduz(9041), this);
    PorExecutar->setObjectName(QStringLiteral("PorExecutar"));
    PorExecutar->setChecked(true);
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(204));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    DefineBotoesDialogo(Ok, nullptr);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Executada);
    layout->addWidget(PorExecutar);
    layout->addSpacing(8);
    layout->addWidget(Ok, 0, Qt::AlignHCenter);
    layout->addStretch();
    resize(size().expandedTo(minimumSizeHint()));
}

void frmSGQTarefas4::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void frmSGQTarefas4::Form_Load()
{
    // Set before anything can fail, so a later show neither repeats the load nor overwrites a
    // choice the user has already made.
    m_iniciada = true;
    int tamanho = TamanhoFonteGeral;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    // Mes counts from 0 while the store is asked for Mes + 1, so 0 reads month 1 and 11 reads
    // month 12. Outside that range the window closes unread; the zero timer lets the show event
    // finish first.
    if (Mes < 0 || Mes > 11) {
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    try {
        DadosTarefas::Marcas marcas(PastaControlo, m_vista);
        m_lida = marcas.LeMes(IDTarefa, ano, estaobra, Mes + 1);
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::TarefasUtil);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    (m_lida->feito ? Executada : PorExecutar)->setChecked(true);
}

void frmSGQTarefas4::Ok_Click()
{
    const bool feito = Executada->isChecked();
    if (m_lida && feito != m_lida->feito) {
        try {
            DadosTarefas::Marcas marcas(PastaControlo, m_vista);
            const db::SaveResult r = marcas.DefineMes(*m_lida, feito);
            // A task deleted meanwhile has no mark to show; any other refusal shows the stored one.
            if (!MensagemGravacao::Avisa(r, {}) && r.outcome != db::SaveResult::Outcome::Gone) {
                // The refused write left the screen and m_lida out of step with the store. Reading
                // again makes the next Ok compare with, and pass on, the current mark.
                m_lida = marcas.LeMes(IDTarefa, ano, estaobra, Mes + 1);
                (m_lida->feito ? Executada : PorExecutar)->setChecked(true);
                return;
            }
        } catch (const std::exception &e) {
            AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::TarefasUtil);
            return;
        }
    }
    close();
}
