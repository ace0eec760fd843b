#include "hr/register/frmACRegistosFeriados.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "hr/data/HrSchema.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kFeriadoOk = 5543;
constexpr int kFeriadoCancelar = 220;
constexpr int kFeriadoNaoGravado = 6776;

db::Database feriadosBase(db::Database::Mode modo)
{
    return db::Database::open(HrSchema::CaminhoFicheiro(PastaControlo), modo);
}

} // namespace

frmACRegistosFeriados::frmACRegistosFeriados(QWidget *parent) : ChildWindow(QStringLiteral("frmACRegistosFeriados"), parent)
{
    Option1 = new QRadioButton(Linguagens2::Traduz(9220), this);
    Option1->setObjectName(QStringLiteral("Option1"));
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

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Ok);
    botoes->addWidget(Cancelar);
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

QString frmACRegistosFeriados::chave() const
{
    return m_data.toString(QStringLiteral("dd-MM-yyyy"));
}

void frmACRegistosFeriados::setEstadata(const QDate &dia)
{
    m_data = dia;
    setWindowTitle(Linguagens2::FormataData(dia, QStringLiteral("dd/MM/yyyy")));
    bool feriado = false;
    try {
        db::Database base = feriadosBase(db::Database::Mode::ReadOnly);
        feriado = base.scalar(QStringLiteral("SELECT feriado FROM Feriados WHERE data = ? ORDER BY ID LIMIT 1"), {chave()}).toBool();
    } catch (const std::exception &e) {
        qWarning() << "The holiday marker could not read the day:" << e.what();
    }
    (feriado ? Option2 : Option1)->setChecked(true);
}

void frmACRegistosFeriados::Ok_Click()
{
    if (m_data.isValid()) {
        try {
            db::Database base = feriadosBase(db::Database::Mode::ReadWrite);
            db::Transaction t(base);
            const bool feriado = Option2->isChecked();
            const db::Value id = base.scalar(QStringLiteral("SELECT ID FROM Feriados WHERE data = ? ORDER BY ID LIMIT 1"), {chave()});
            if (id.isNull())
                base.execute(QStringLiteral("INSERT INTO Feriados (data, feriado) VALUES (?, ?)"), {chave(), feriado});
            else
                base.execute(QStringLiteral("UPDATE Feriados SET feriado = ? WHERE ID = ?"), {feriado, id});
            t.commit();
        } catch (const std::exception &e) {
            qWarning() << "The holiday marker could not write the day:" << e.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFeriadoNaoGravado).arg(QString::fromUtf8(e.what())), 48);
            return;
        }
    }
    close();
}
