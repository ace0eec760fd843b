#include "costcontrol/monthly/frmControle6.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

struct Controle6Linha
{
    qint64 id = 0;
    bool adiantamento = false;
};

// The first row of the document, by ID; the type compared ignoring case.
std::optional<Controle6Linha> controle6Linha(const db::Database &base, qint64 fatura, const QString &tipo)
{
    db::RowReader r(base, QStringLiteral("SELECT ID, adiantamento FROM adiantamentos WHERE fatura = ? "
                                         "AND tipofatura = ? COLLATE NOCASE ORDER BY ID LIMIT 1"),
                    {fatura, tipo});
    if (!r.next())
        return std::nullopt;
    return Controle6Linha{r.toLong(0), r.toBool(1)};
}

} // namespace

frmControle6::frmControle6(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControle6"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8067));
    Label1 = new QLabel(Linguagens2::Traduz(8068), this);
    Option1 = new QRadioButton(Linguagens2::Traduz(7403), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(7404), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    Command1 = CommandB::Novo(Linguagens2::Traduz(204), "Command1", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Command1);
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
    if (m_carregada)
        return;
    m_carregada = true;
    Form_Load();
}

void frmControle6::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        const std::optional<Controle6Linha> linha = base.hasTable(QStringLiteral("adiantamentos"))
                                                        ? controle6Linha(base, fatura, tipofatura)
                                                        : std::nullopt;
        if (linha && linha->adiantamento)
            Option1->setChecked(true);
    } catch (const std::exception &erro) {
        // "Não" stays chosen; "Sair" tells again if the file still cannot be written.
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

void frmControle6::Command1_Click()
{
    const bool sim = Option1->isChecked();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Transaction t(base);
        const std::optional<Controle6Linha> linha = controle6Linha(base, fatura, tipofatura);
        if (linha) {
            if (linha->adiantamento != sim)
                base.execute(QStringLiteral("UPDATE adiantamentos SET adiantamento = ? WHERE ID = ?"), {sim, linha->id});
        } else if (sim) {
            const bool anulada = base.hasField(QStringLiteral("adiantamentos"), QStringLiteral("anulada"));
            base.execute(QStringLiteral("INSERT INTO adiantamentos (fatura, tipofatura, cliente, obra, adiantamento, valor, data%1) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?%2)")
                             .arg(anulada ? QStringLiteral(", anulada") : QString(), anulada ? QStringLiteral(", ?") : QString()),
                         anulada ? db::Params{fatura, tipofatura, cliente, obra, true, Adiantamentos::ValorRegistado(tipofatura, valor), data, false}
                                 : db::Params{fatura, tipofatura, cliente, obra, true, Adiantamentos::ValorRegistado(tipofatura, valor), data});
        }
        t.commit();
    } catch (const std::exception &erro) {
        // Nothing was written: the dialog stays open with the answer chosen.
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    close();
}
