/*
 * Reads and writes one day's mark in the Feriados table of the personnel database. Setting
 * estadata loads the day's row into m_lida and checks the matching radio button, so it has to come
 * before Ok. Ok_Click then looks the row up again and hands both the remembered and the current
 * state to LinhaMostrada::Grava. The window closes after an accepted save, while a refused one
 * reloads the day and a failed one leaves the window as it was.
 */
#include "hr/register/frmACRegistosFeriados.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kFeriadoOk = 5543;
constexpr int kFeriadoCancelar = 220;
constexpr int kFeriadoNaoGravado = 6776;

// Opens the database anew on each call, so the path follows PastaControlo as it stands then. Both
// callers call it inside their try block, where a failure to open is caught.
db::Database feriadosBase(db::Database::Mode modo)
{
    return db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo), modo);
}

} // namespace

frmACRegistosFeriados::frmACRegistosFeriados(QWidget *parent) : ChildWindow(QStringLiteral("frmACRegistosFeriados"), parent)
{
    Option1 = new QRadioButton(Linguagens2::Traduz(9220), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    // The two buttons share a parent, so Qt makes them exclusive: checking one clears the other.
    Option1->setChecked(true);
    Option2 = new QRadioButton(Linguagens2::Traduz(9221), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(kFeriadoOk));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(kFeriadoCancelar));
    for (CommandB *b : {Ok, Cancelar})
        b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));

    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(Option1);
    janela->addWidget(Option2);
    janela->addStretch(1);
    janela->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { close(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Ok, Cancelar);
    // A small window: two choices and the buttons.
    resize(minimumSizeHint().expandedTo(QSize(ui::twips::toPixelsX(3600), ui::twips::toPixelsY(1800))));
}

// The day as the text key of the data column, day first: 5 March 2024 gives "05-03-2024". Reading,
// looking up again and adding all use it, and a different format in one of them would miss the
// stored rows.
QString frmACRegistosFeriados::chave() const
{
    return m_data.toString(QStringLiteral("dd-MM-yyyy"));
}

void frmACRegistosFeriados::setEstadata(const QDate &dia)
{
    m_data = dia;
    setWindowTitle(Linguagens2::FormataData(dia, QStringLiteral("dd/MM/yyyy")));
    bool feriado = false;
    // Cleared before the read, so that a failed one cannot leave the previous day's ID to be saved
    // against.
    m_lida = {};
    try {
        db::Database base = feriadosBase(db::Database::Mode::ReadOnly);
        // Should a day have several rows, the lowest ID counts; Ok_Click picks by the same order
        // and so reaches the same row.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, feriado FROM Feriados WHERE data = ? ORDER BY ID LIMIT 1"), {chave()});
        m_lida.valores = {{QStringLiteral("feriado"), rs.eof() ? db::Value() : rs.value(1)}};
        if (!rs.eof()) {
            m_lida.id = rs.value(0).toLong();
            feriado = rs.value(1).toBool();
        }
    } catch (const std::exception &e) {
        qWarning() << "The holiday marker could not read the day:" << e.what();
    }
    (feriado ? Option2 : Option1)->setChecked(true);
}

void frmACRegistosFeriados::Ok_Click()
{
    // Without a valid day nothing is written and Ok just closes the window.
    if (m_data.isValid()) {
        db::SaveResult r;
        try {
            db::Database base = feriadosBase(db::Database::Mode::ReadWrite);
            db::Transaction t(base);
            const db::Value agora = base.scalar(QStringLiteral("SELECT ID FROM Feriados WHERE data = ? ORDER BY ID LIMIT 1"), {chave()});
            // The mark shown is compared as what it meant: a day without a row was a normal day.
            LinhaMostrada::Lida lida = m_lida;
            // Applies when the day had no row as shown but has one now. The null read earlier
            // becomes false, so a row added meanwhile as a normal day equals what was shown, while
            // one added as a holiday differs.
            if (!lida.id && !agora.isNull())
                lida.valores = {{QStringLiteral("feriado"), db::Value(false)}};
            r = LinhaMostrada::Grava(base, QStringLiteral("Feriados"), QStringLiteral("ID"), lida, agora,
                                     {{QStringLiteral("feriado"), Option2->isChecked()}}, {{QStringLiteral("data"), chave()}});
            if (r.saved())
                t.commit();
        } catch (const std::exception &e) {
            qWarning() << "The holiday marker could not write the day:" << e.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFeriadoNaoGravado).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
            return;
        }
        // Words a stored mark with the caption of its radio button, for the message.
        const auto marca = [this](const db::Value &v) { return (v.toBool() ? Option2 : Option1)->text(); };
        if (!MensagemGravacao::Avisa(r, {{QStringLiteral("feriado"), windowTitle(), marca}})) {
            // The day as it is stored now.
            setEstadata(m_data);
            return;
        }
    }
    close();
}
