/*
 * Shows and saves one row of the Clientes or Fornecedores table, chosen by ECliente, with
 * NFornecedor telling a new record (0) from an existing one. Both properties must be set before
 * the first show, when showEvent runs Form_Load and fills the boxes through MostraRegisto.
 * Ok_Click then takes one of two paths: GravaNovo inserts inside the transaction that Grava opens,
 * while GravaExistente saves the changed fields against m_registo, the record as last read. Both
 * paths reach NumeroRepetido, which looks for the same taxpayer number in other rows.
 * CommandB1_Click only fills boxes, so what it finds reaches the database through Ok_Click.
 */
#include "commercial/suppliers/frmFDadosFornecedor.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/PesquisaContribuinte.h"
#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Text numbers for Linguagens2::Traduz: the first is shown when a new record has no name, the
// second is a tip that takes the button's caption as its argument.
constexpr int kDadosNomeVazio = 6715;
constexpr int kDadosSemPesquisa = 6713;

// The fields a new supplier takes from the potential supplier of the same number.
const char *const kDadosCamposPotencial[] = {"especialidades", "email",  "email_texto", "email2",      "email2_texto",
                                             "email3",         "email3_texto", "email4", "email4_texto"};

// The box belongs to pai, which deletes it, and accepts text up to the limit of 255 set here.
QLineEdit *dadosCaixa(QWidget *pai, const char *nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    LimiteTexto::Para(*caixa, 255);
    return caixa;
}

// The number another record holds: the write is undone and the user told, nothing kept.
struct Repetido
{
};

// Used both on the typed number and on the stored ones, so two numbers that differ only in their
// spaces compare as equal.
QString dadosSemEspacos(const QString &texto)
{
    return PesquisaContribuinte::SemEspacos(texto);
}

} // namespace

// Builds the controls and their layout without touching the database: the properties that choose
// the table and the record are set after construction, so whatever depends on them waits for
// Form_Load.
frmFDadosFornecedor::frmFDadosFornecedor(QWidget *parent)
    : ChildWindow(QStringLiteral("frmFDadosFornecedor"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7304));
    Text1 = dadosCaixa(this, "Text1");
    Text2 = dadosCaixa(this, "Text2");
    Text3 = dadosCaixa(this, "Text3");
    Text4 = dadosCaixa(this, "Text4");
    Text5 = dadosCaixa(this, "Text5");
    Text6 = dadosCaixa(this, "Text6");
    Text7 = dadosCaixa(this, "Text7");
    Text9 = dadosCaixa(this, "Text9");
    Text10 = dadosCaixa(this, "Text10");
    Text11 = dadosCaixa(this, "Text11");
    Text12 = dadosCaixa(this, "Text12");
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(Linguagens2::Traduz(7306), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(7307), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Text13 = dadosCaixa(Frame1, "Text13");
    // The licence text opens for typing once Option_Click runs, so a kind is chosen before a
    // licence is typed.
    Text13->setReadOnly(true);
    auto *licenca = new QHBoxLayout(Frame1);
    licenca->addWidget(Option1);
    licenca->addWidget(Option2);
    licenca->addWidget(Text13, 1);
    // The signal is clicked, not toggled: it comes from the user's click and not from setChecked,
    // which is why MostraRegisto calls Option_Click itself after choosing an option.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });

    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(7308), "CommandB1", this);
    Especialidades = CommandB::Novo(Linguagens2::Traduz(7309), "Especialidades", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
    connect(Especialidades, &CommandB::Click, this, [this](int) { Especialidades_Click(); });

    // Esc cancels, writing nothing.
    DefineBotoesDialogo(Ok, Cancelar);

    auto *campos = new QFormLayout;
    campos->addRow(Linguagens2::Traduz(7310), Text1);
    campos->addRow(Linguagens2::Traduz(7311), Text2);
    campos->addRow(QString(), Text3);
    campos->addRow(QString(), Text4);
    campos->addRow(Linguagens2::Traduz(7312), Text5);
    campos->addRow(Linguagens2::Traduz(7313), Text6);
    auto *contribuinte = new QHBoxLayout;
    contribuinte->addWidget(Text7, 1);
    contribuinte->addWidget(CommandB1);
    campos->addRow(Linguagens2::Traduz(7314), contribuinte);
    campos->addRow(Linguagens2::Traduz(7315), Text9);
    campos->addRow(Linguagens2::Traduz(7316), Text10);
    campos->addRow(Linguagens2::Traduz(7317), Text11);
    campos->addRow(Linguagens2::Traduz(7318), Text12);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar}, {Especialidades});
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addWidget(Frame1);
    tudo->addStretch();
    tudo->addLayout(botoes);
    // expandedTo takes the larger value in each direction. A window of 640 by 480 with a minimum
    // hint of 500 by 520 becomes 640 by 520, and the width is at least 560.
    resize(size().expandedTo(minimumSizeHint()).expandedTo(QSize(560, 0)));
}

// The table follows ECliente at every call, as do campoCodigo and campoNome, so the three stay in
// step. The other field names are the same for both tables.
QString frmFDadosFornecedor::tabela() const
{
    return ECliente ? QStringLiteral("Clientes") : QStringLiteral("Fornecedores");
}

QString frmFDadosFornecedor::campoCodigo() const
{
    return ECliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
}

QString frmFDadosFornecedor::campoNome() const
{
    return ECliente ? QStringLiteral("nomecliente") : QStringLiteral("nomefornecedor");
}

void frmFDadosFornecedor::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A failed load closes the window through the event queue, after this show event has been
    // handled, rather than from inside it.
    if (!m_carregado && !Form_Load())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Settles the window's mode, then its buttons, and reads the record last. For a new record it
// returns before any read of the table, leaving the boxes empty.
bool frmFDadosFornecedor::Form_Load()
{
    // Set before anything can fail, so another show event does not load a second time or write
    // over what the user typed.
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    if (!PreparacaoComercial::Garante())
        return false;
    if (ModoControloCustos) {
        Especialidades->hide();
        if (ECliente) {
            setWindowTitle(Linguagens2::Traduz(7305));
            Frame1->hide();
        }
    }
    // The specialties belong to suppliers.
    if (ECliente)
        Especialidades->hide();
    // The details window may not be registered in this program; the button is then disabled, and
    // Especialidades_Click makes the same test because Ok_Click calls it directly.
    Especialidades->setEnabled(WindowRegistry::isRegistered(QStringLiteral("frmControleListaFornecDetalhe")));
    const PesquisaContribuinte::Definicoes definicoes = PesquisaContribuinte::LeDefinicoes(PastaControlo);
    if (PesquisaDesligada) {
        CommandB1->setEnabled(false);
    } else if (!definicoes.completas()) {
        CommandB1->setEnabled(false);
        // The tip names the button by its own caption, in whatever language it is written.
        CommandB1->setToolTip(Linguagens2::Traduz(kDadosSemPesquisa).arg(CommandB1->Caption()));
    }
    // Kept apart from NFornecedor because GravaNovo puts the new code there, and Ok_Click still
    // has to know afterwards that the record was new.
    m_novo = NFornecedor == 0;
    Text1->setReadOnly(!m_novo);
    if (m_novo) {
        // The details window is opened by code, and a new record has none until it is saved.
        Especialidades->setEnabled(false);
        return true;
    }
    return MostraRegisto();
}

// The one pairing of boxes and fields for an existing record: MostraRegisto reads by it and
// GravaExistente writes by it. A field added here also needs its place in GravaNovo's lists and
// its caption in CamposMostrados. The licence is left out because it is handled for suppliers
// alone.
std::vector<std::pair<QLineEdit *, QString>> frmFDadosFornecedor::CaixasCampos() const
{
    return {{Text1, campoNome()},
            {Text2, QStringLiteral("morada1")},
            {Text3, QStringLiteral("morada2")},
            {Text4, QStringLiteral("morada3")},
            {Text5, QStringLiteral("codigopostal")},
            {Text6, QStringLiteral("nib")},
            {Text7, QStringLiteral("contribuinte")},
            {Text9, QStringLiteral("email")},
            {Text10, QStringLiteral("telefone")},
            {Text11, QStringLiteral("telemovel")},
            {Text12, QStringLiteral("fax")}};
}

// Asks the table which of the wanted fields it has, loads those in one record and fills the boxes.
// GravaExistente calls it again after a conflict, which replaces both the boxes and m_registo with
// the stored values.
bool frmFDadosFornecedor::MostraRegisto()
{
    std::optional<db::LoadedRecord> r;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // A field the record lacks leaves its box empty.
        QStringList campos;
        for (const auto &[caixa, campo] : CaixasCampos())
            if (base.hasField(tabela(), campo))
                campos << campo;
        if (!ECliente)
            for (const char *c : {"alvara", "alvara_tipo"})
                if (base.hasField(tabela(), QString::fromLatin1(c)))
                    campos << QString::fromLatin1(c);
        r = db::LoadedRecord::load(base, tabela(), campoCodigo(), NFornecedor, campos);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    if (!r) {
        // Deleted since the list showed it: there is nothing to edit.
        MensagemGravacao::AvisaEliminado();
        return false;
    }
    // The baseline for the next save: GravaExistente compares the boxes with these values to find
    // what changed.
    m_registo = *r;
    for (const auto &[caixa, campo] : CaixasCampos())
        caixa->setText(r->loaded(campo).toText());
    Option1->setChecked(false);
    Option2->setChecked(false);
    const QString alvara = r->loaded(QStringLiteral("alvara")).toText();
    Text13->setText(alvara);
    if (!ECliente && !alvara.trimmed().isEmpty()) {
        // The kind is compared as trimmed text: "1" picks Option1, and any other value picks
        // Option2. This happens only when there is a licence text to show.
        const bool alvaraTipo1 = r->loaded(QStringLiteral("alvara_tipo")).toText().trimmed() == QLatin1String("1");
        (alvaraTipo1 ? Option1 : Option2)->setChecked(true);
        // setChecked does not send clicked, so the licence box is opened for typing here.
        Option_Click();
    }
    return true;
}

void frmFDadosFornecedor::Option_Click()
{
    Text13->setReadOnly(false);
}

// The query has no WHERE: every row's number is needed, since the comparison without spaces is
// made in NumeroRepetido and not in SQL. The columns are read by position there: 0 the code, 1 the
// name, 2 the number.
db::AheadRead frmFDadosFornecedor::LeituraNumeros(db::Database &base) const
{
    return {QStringLiteral("SELECT %1, %2, contribuinte FROM %3")
                .arg(base.quotedField(tabela(), campoCodigo()), base.quotedField(tabela(), campoNome()), base.quotedTable(tabela()))};
}

// Walks the rows until one matches and gives that row's name, or nullopt when none does. The
// numero passed in must already be without spaces: "123 456" stored in another row matches
// "123456", but a numero of "123 456" would match nothing.
std::optional<QString> frmFDadosFornecedor::NumeroRepetido(db::Database &base, const QString &numero) const
{
    // An empty number is no number: it repeats nothing.
    if (numero.isEmpty())
        return std::nullopt;
    const db::AheadRead leitura = LeituraNumeros(base);
    db::RowReader r(base, leitura.sql, leitura.params);
    while (r.next()) {
        // An existing record is not a repetition of itself. A new one has no row yet, so every row
        // counts.
        if (!m_novo && !r.isNull(0) && r.toLong(0) == NFornecedor)
            continue;
        if (!r.isNull(2) && dadosSemEspacos(r.toText(2)) == numero)
            return r.toText(1);
    }
    return std::nullopt;
}

// Checks the name, saves, and closes after a successful save. When the save fails the method
// leaves the closing to GravaExistente, which closes for a record that is gone; otherwise the
// window stays with its boxes for another try.
void frmFDadosFornecedor::Ok_Click()
{
    if (m_novo && Text1->text().trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDadosNomeVazio), MsgBoxCentrada::Aviso);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool gravou = m_novo ? GravaNovo() : GravaExistente();
    if (!gravou)
        return;
    // Set before the details window opens, so gravado() already holds for a record that is stored,
    // whatever the user does next.
    m_gravado = true;
    // A supplier registered here goes on to its specialties and e-mail addresses.
    if (m_novo && !ECliente && !ModoControloCustos)
        Especialidades_Click();
    close();
}

// Builds the field list and its values step by step, then makes one INSERT from them. The licence
// and the potential supplier's fields can lengthen both lists, so the statement is written last.
bool frmFDadosFornecedor::GravaNovo()
{
    const QString t = tabela();
    bool potencial = false;
    // The lambda runs inside Grava's transaction, after the number was found free, so the code,
    // the removal of the potential supplier and the insert stand or fall together. COALESCE covers
    // the empty table: the first code is 1, and with 41 as the highest the next is 42.
    const bool gravou = Grava([&](db::Database &base, const QString &numero) {
        // The next code, taken where it is written, so two users never take the same one.
        const qint64 codigo =
            base.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(base.quotedField(t, campoCodigo()), base.quotedTable(t)))
                .toLong();
        // campos and valores run in parallel: the value at place i belongs to the field at place
        // i. Whatever is added to one must be added to the other at the same place, or values land
        // in the wrong columns.
        QStringList campos = {campoNome(), campoCodigo(), QStringLiteral("morada1"), QStringLiteral("morada2"),
                              QStringLiteral("morada3"), QStringLiteral("codigopostal"), QStringLiteral("nib"),
                              QStringLiteral("contribuinte"), QStringLiteral("condicoespagamento"), QStringLiteral("email"),
                              QStringLiteral("telefone"), QStringLiteral("telemovel"), QStringLiteral("fax"), QStringLiteral("ativo")};
        db::Params valores = {Text1->text(), codigo,        Text2->text(),  Text3->text(),  Text4->text(),  Text5->text(), Text6->text(),
                              numero,        QString(),     Text9->text(),  Text10->text(), Text11->text(), Text12->text(), true};
        // A new supplier keeps a licence only when one was typed.
        if (!Text13->text().trimmed().isEmpty())
            AcrescentaLicenca(base, campos, valores);
        // A potential supplier of the same number hands over its specialties and addresses.
        const QString pot = QStringLiteral("FornecedoresPot");
        // The order of the tests matters: the table is known to exist before its nif field is
        // asked about, and an empty number is excluded so that it does not pick up a potential
        // supplier without one.
        if (!ECliente && !ModoControloCustos && !numero.isEmpty() && base.hasTable(pot) && base.hasField(pot, QStringLiteral("nif"))) {
            // Rows come by ID, and the first one alone is used and deleted; others with the same
            // number stay.
            db::Recordset p = base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY ID")
                                                     .arg(base.quotedTable(pot), base.quotedField(pot, QStringLiteral("nif"))),
                                                 {numero});
            if (!p.eof()) {
                potencial = true;
                for (const char *c : kDadosCamposPotencial) {
                    const QString campo = QString::fromLatin1(c);
                    // A field is handed over only when both tables have it, so databases with
                    // fewer e-mail columns still work.
                    if (p.fieldIndex(campo) < 0 || !base.hasField(t, campo))
                        continue;
                    qsizetype i = -1;
                    // A field already listed must not appear twice in the INSERT. "email" is found
                    // at place 9, so the potential supplier's value replaces the typed one there,
                    // while "email2" is not found and is appended to both lists.
                    for (qsizetype k = 0; k < campos.size() && i < 0; ++k)
                        if (campos[k].compare(campo, Qt::CaseInsensitive) == 0)
                            i = k;
                    if (i >= 0)
                        valores[std::size_t(i)] = p.value(campo);
                    else {
                        campos << campo;
                        valores.push_back(p.value(campo));
                    }
                }
                base.execute(db::Replacement::batch("a potential supplier of the number becomes this supplier"), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(base.quotedTable(pot)), {p.value(QStringLiteral("ID"))});
            }
        }
        // One marker for each field keeps the statement in step with valores: three fields give
        // "?, ?, ?". The values travel as parameters and not as part of the SQL text.
        QStringList nomes, marcas;
        for (const QString &c : campos) {
            nomes << base.quotedField(t, c);
            marcas << QStringLiteral("?");
        }
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(base.quotedTable(t), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
        // Ok_Click needs the code for the details window, and openers can read it through the
        // property.
        NFornecedor = codigo;
    });
    if (!gravou)
        return false;
    // Told after Grava has returned, so the transaction is not held open while the message waits
    // for the user.
    if (potencial)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17721) + QStringLiteral("\r\n") + Linguagens2::Traduz(17722)
                                           + QStringLiteral("\r\n") + Linguagens2::Traduz(17723),
                                       MsgBoxCentrada::Ok);
    return true;
}

// Copies the record read, sets in the copy the fields whose boxes differ from it, and lets save
// compare with the stored row. The result decides whether the window may close, stays, or shows
// the record afresh.
bool frmFDadosFornecedor::GravaExistente()
{
    // The changes go into a copy. If the save fails, m_registo still holds what was read, and the
    // next try compares the boxes with that again.
    db::LoadedRecord r = m_registo;
    const QString numero = dadosSemEspacos(Text7->text());
    // Only what the user changed: a box showing what was read writes nothing.
    const auto poe = [&r](const QString &campo, const QString &mostrado, const db::Value &valor) {
        if (mostrado != r.loaded(campo).toText())
            r.set(campo, valor);
    };
    for (const auto &[caixa, campo] : CaixasCampos()) {
        // The name is not edited on an existing record: Form_Load makes its box read-only.
        if (caixa == Text1)
            continue;
        // The number is compared as shown but written without spaces. A stored "123 456" left
        // alone counts as unchanged and keeps its space; changed to "123 457" it is saved as
        // "123457".
        poe(campo, caixa->text(), caixa == Text7 ? numero : caixa->text());
    }
    if (!ECliente) {
        poe(QStringLiteral("alvara"), Text13->text(), Text13->text());
        // Neither option chosen leaves the kind as it was.
        if (Option1->isChecked() || Option2->isChecked()) {
            const QString tipo = Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
            poe(QStringLiteral("alvara_tipo"), tipo, tipo);
        }
    }
    db::SaveResult resultado;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Only a number the save writes can come to repeat another's: one left as it was is not
        // compared with the others again.
        const db::LoadedRecord::Check repetido = [&](db::Database &b, db::LoadedRecord &) -> QString {
            // An empty text means there is no objection; otherwise the text names the other record
            // and becomes the reason for refusing the save.
            const std::optional<QString> outro = NumeroRepetido(b, numero);
            return outro ? TextoRepetido(*outro) : QString();
        };
        // The others' numbers are read in the exchange that reads the stored supplier again.
        if (r.isChanged(QStringLiteral("contribuinte")) && !numero.isEmpty())
            r.readAheadForCheck({LeituraNumeros(base)});
        // An empty Check stands for no check at all. The lambda holds numero by reference, which
        // is sound because save finishes before this method returns.
        resultado = r.save(base, r.isChanged(QStringLiteral("contribuinte")) ? repetido : db::LoadedRecord::Check());
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    if (MensagemGravacao::Avisa(resultado, CamposMostrados())) {
        // The saved values become the baseline, so a later comparison starts from what is now
        // stored.
        m_registo = r;
        return true;
    }
    // A record that is gone leaves nothing to edit, so the window closes. After a conflict the
    // stored values replace the typed ones, and the user makes the changes again on top of them.
    // For other failures the boxes keep what was typed.
    if (resultado.outcome == db::SaveResult::Outcome::Gone)
        close();
    else if (resultado.outcome == db::SaveResult::Outcome::Conflict)
        MostraRegisto();
    return false;
}

std::vector<MensagemGravacao::Campo> frmFDadosFornecedor::CamposMostrados() const
{
    // Each field by the caption beside its box, in the user's language; the address's three
    // lines share the one caption, the licence's kind the licence's.
    const auto rotulo = [](int texto) {
        // The colon is cut and the rest trimmed again, so "Fax:" and "Fax :" both give "Fax".
        QString r = Linguagens2::Traduz(texto).trimmed();
        if (r.endsWith(QLatin1Char(':')))
            r.chop(1);
        return r.trimmed();
    };
    return {{QStringLiteral("morada1"), rotulo(7311), {}},      {QStringLiteral("morada2"), rotulo(7311), {}},
            {QStringLiteral("morada3"), rotulo(7311), {}},      {QStringLiteral("codigopostal"), rotulo(7312), {}},
            {QStringLiteral("nib"), rotulo(7313), {}},          {QStringLiteral("contribuinte"), rotulo(7314), {}},
            {QStringLiteral("email"), rotulo(7315), {}},        {QStringLiteral("telefone"), rotulo(7316), {}},
            {QStringLiteral("telemovel"), rotulo(7317), {}},    {QStringLiteral("fax"), rotulo(7318), {}},
            {QStringLiteral("alvara"), rotulo(7306), {}},       {QStringLiteral("alvara_tipo"), rotulo(7306), {}}};
}

// Opens the database, checks the number and hands the open transaction to escreve together with
// the number without spaces. An exception from escreve or from the commit leaves the block before
// the transaction is committed, and is told to the user as a failure.
bool frmFDadosFornecedor::Grava(const std::function<void(db::Database &, const QString &)> &escreve)
{
    const QString numero = dadosSemEspacos(Text7->text());
    std::optional<QString> repetido;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Transaction tr(base);
        // Checked inside the transaction and before escreve runs, so a repeated number stops the
        // save with nothing written.
        repetido = NumeroRepetido(base, numero);
        if (repetido)
            throw Repetido{};
        escreve(base, numero);
        tr.commit();
    } catch (const Repetido &) {
        // repetido is declared outside the try block so that the name survives to this point. The
        // transaction and the connection are already destroyed when the message appears.
        AvisaRepetido(*repetido);
        return false;
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    return true;
}

// Adds the licence to both lists in the same order, keeping them parallel for GravaNovo's INSERT.
// Clients, and tables without the alvara field, get no addition.
void frmFDadosFornecedor::AcrescentaLicenca(db::Database &base, QStringList &campos, db::Params &valores) const
{
    if (ECliente || !base.hasField(tabela(), QStringLiteral("alvara")))
        return;
    campos << QStringLiteral("alvara");
    valores.push_back(Text13->text());
    // Neither option chosen leaves the kind as it was.
    if (Option1->isChecked() || Option2->isChecked()) {
        campos << QStringLiteral("alvara_tipo");
        valores.push_back(Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

// The one wording for both paths: Grava shows it through AvisaRepetido, and GravaExistente gives
// it to save as the check's answer.
QString frmFDadosFornecedor::TextoRepetido(const QString &outro) const
{
    return Linguagens2::Traduz(ECliente ? 17724 : 17725).arg(outro);
}

void frmFDadosFornecedor::AvisaRepetido(const QString &outro) const
{
    MsgBoxCentrada::MostraMensagem(TextoRepetido(outro), MsgBoxCentrada::Aviso);
}

void frmFDadosFornecedor::Cancelar_Click()
{
    close();
}

// Looks up the number in Text7 and copies what was found into the boxes. Details the service did
// not give leave their boxes as they were, and nothing is written to the database.
void frmFDadosFornecedor::CommandB1_Click()
{
    using PesquisaContribuinte::Resultado;
    // The number goes back into the box without spaces, so the user sees exactly what is looked
    // up.
    Text7->setText(dadosSemEspacos(Text7->text()));
    const Resultado r = PesquisaContribuinte::Pesquisa(Text7->text(), PesquisaContribuinte::LeDefinicoes(PastaControlo));
    if (r.estado != Resultado::Estado::Encontrado) {
        MsgBoxCentrada::MostraMensagem(PesquisaContribuinte::Mensagem(r.estado), MsgBoxCentrada::Aviso);
        return;
    }
    const PesquisaContribuinte::Dados &d = r.dados;
    if (d.nome)
        Text1->setText(*d.nome);
    if (d.morada)
        Text2->setText(*d.morada);
    // The postal code box is put together in order, each part added to the text so far: "1000",
    // then "1000-205", then "1000-205 Lisboa".
    if (d.pc4)
        Text5->setText(*d.pc4);
    if (d.pc3)
        Text5->setText(Text5->text() + QLatin1Char('-') + *d.pc3);
    if (d.localidade)
        Text5->setText(Text5->text() + QLatin1Char(' ') + *d.localidade);
    if (d.email)
        Text9->setText(*d.email);
    if (d.telefone)
        Text10->setText(*d.telefone);
}

// Runs the details window for the current code and returns when the user closes it. NFornecedor
// must hold a saved code, which is why Ok_Click calls this after GravaNovo.
void frmFDadosFornecedor::Especialidades_Click()
{
    const QString detalhe = QStringLiteral("frmControleListaFornecDetalhe");
    if (!WindowRegistry::isRegistered(detalhe))
        return;
    // The QPointer turns null if the window is destroyed while it runs, and the delete at the end
    // then does nothing instead of freeing it twice.
    QPointer<ChildWindow> janela(WindowRegistry::create(detalhe));
    if (!janela)
        return;
    // The code is set before the window runs, as this form's own openers must do with its
    // properties.
    janela->setProperty("Fornecedor", NFornecedor);
    janela->setWindowTitle(Text1->text());
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}
