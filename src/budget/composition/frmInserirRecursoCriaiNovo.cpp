/*
 * Builds one dialog that serves both activities and resources, and writes the new record into the
 * table that Base and Tabela choose from the flags. The caller sets the members after construction
 * and before showing, since Form_Load reads them at the first show to adapt the controls. Ok_Click
 * and EditarActv_Click both create the record through CriaRegisto, which repeats the checks and
 * returns 0 on refusal or failure, leaving the dialog open. The results stay in the members after
 * closing, and m_fechada tells closeEvent whether they have already been settled.
 */
#include "budget/composition/frmInserirRecursoCriaiNovo.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextoSemGrupos = 5251;

} // namespace

frmInserirRecursoCriaiNovo::frmInserirRecursoCriaiNovo(QWidget *parent)
    : ChildWindow(QStringLiteral("frmInserirRecursoCriaiNovo"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *tipos = new QVBoxLayout(Frame1);
    // The button's index is the value stored as the resource's type, and its caption is text 3015
    // plus that index, so the order must match the stored types. Index 2, for instance, shows text
    // 3017.
    for (int i = 0; i < 5; ++i) {
        Option1[std::size_t(i)] = new QRadioButton(Linguagens2::Traduz(3015 + i), Frame1);
        Option1[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        tipos->addWidget(Option1[std::size_t(i)]);
        connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    auto rotulo = [this](const char *nome, int texto) {
        auto *l = new QLabel(Linguagens2::Traduz(texto), this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        // The filter gives eventFilter the keys and focus changes of these boxes before they
        // handle them themselves.
        t->installEventFilter(this);
        return t;
    };
    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setCaption(texto);
        b->setFixedSize(110, 28);
        return b;
    };
    Label1 = rotulo("Label1", 3007);
    Label2 = rotulo("Label2", 581);
    Label3 = rotulo("Label3", 3009);
    Label4 = rotulo("Label4", 207);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    Text1 = caixa("Text1");
    Text2 = caixa("Text2");
    LimiteTexto::Para(*Text2, 5);
    Text3 = caixa("Text3");
    EditarActv = botao("EditarActv", Linguagens2::Traduz(312));
    EditarActv->hide();
    Ok = botao("Ok", Linguagens2::Traduz(221));
    Cancelar = botao("Cancelar", Linguagens2::Traduz(220));

    auto *campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Label2, 0, 1);
    campos->addWidget(Label3, 0, 2);
    campos->addWidget(Label4, 0, 3);
    campos->addWidget(Combo1, 1, 0);
    campos->addWidget(Text1, 1, 1);
    campos->addWidget(Text2, 1, 2);
    campos->addWidget(Text3, 1, 3);
    // Shares the cell of Text3. Form_Load hides the price box and shows this button for an
    // activity, so only one of the two is visible.
    campos->addWidget(EditarActv, 1, 3);
    campos->setColumnStretch(1, 2);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *direita = new QVBoxLayout;
    direita->addLayout(campos);
    direita->addLayout(botoes);
    auto *principal = new QHBoxLayout(this);
    principal->addWidget(Frame1);
    principal->addLayout(direita, 1);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(EditarActv, &CommandB::Click, this, [this] { EditarActv_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);
}

db::Database &frmInserirRecursoCriaiNovo::Base() const
{
    return ActividadeDeOrcamento ? DbOrcamento : DbBaseDados;
}

QString frmInserirRecursoCriaiNovo::Tabela() const
{
    // The re-budgeting and extra-works compositions use the re-budgeting records; the price
    // database has only its own.
    TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::Conjunto::Base;
    // TMais or ModoReorcamentacao alone is enough to change the set, but neither matters for the
    // price database, where ActividadeDeOrcamento is false.
    if (ActividadeDeOrcamento && (ModoReorcamentacao || TMais))
        conjunto = TabelasOrcamento::Conjunto::Reorcamentacao;
    return TabelasOrcamento::Nome(QLatin1String(Actividade() ? "Actividades" : "Recursos"), conjunto);
}

void frmInserirRecursoCriaiNovo::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // The first show is the earliest point at which the caller's members are in place. Later shows
    // must not load again, as that would reset the chosen type and group.
    if (!m_carregada)
        Form_Load();
}

void frmInserirRecursoCriaiNovo::Form_Load()
{
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    if (Actividade()) {
        setWindowTitle(Linguagens2::Traduz(5092));
        Frame1->hide();
        Text3->setEnabled(false);
        Text3->hide();
        Label4->hide();
        Label2->setText(Linguagens2::Traduz(584));
        EditarActv->show();
    } else {
        setWindowTitle(Linguagens2::Traduz(5091));
        Label2->setText(Linguagens2::Traduz(581));
        // A list of every type preselects the first type.
        const int tipo = tiporecurso >= 0 && tiporecurso <= 4 ? int(tiporecurso) : 0;
        Option1[std::size_t(tipo)]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called here to bring tiporecurso
        // into line with the button. Without it a value outside 0 to 4 would remain and be written
        // as the type.
        Option1_Click(tipo);
    }
    CarregaGrupos();
    // The name box takes what the target's name field takes.
    const int tamanho = ComposicaoGrelha::TamanhoCampo(Base(), Tabela(), QStringLiteral("Nome"));
    // When no positive field size is reported, the limit falls back to 100 characters.
    LimiteTexto::Para(*Text1, tamanho > 0 ? tamanho : 100);
    Text1->setFocus(Qt::OtherFocusReason);
}

// A failed read is only logged, and the combo is filled with whatever groups were read before it.
// If there are none, the combo has no current item and CriaRegisto refuses to write.
void frmInserirRecursoCriaiNovo::CarregaGrupos()
{
    m_grupos.clear();
    Combo1->clear();
    try {
        db::Recordset rs = Base().openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            m_grupos.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
    } catch (const std::exception &e) {
        qWarning() << "frmInserirRecursoCriaiNovo: the groups could not be read:" << e.what();
    }
    // The group is matched by name against grupoi. Without a match the first group is chosen, and
    // if several share the name the last one wins. The item data holds the group's ID, which
    // CriaRegisto stores.
    int escolhido = 0;
    for (std::size_t i = 0; i < m_grupos.size(); ++i) {
        Combo1->addItem(m_grupos[i].second, m_grupos[i].first);
        if (m_grupos[i].second == grupoi)
            escolhido = int(i);
    }
    if (!m_grupos.empty())
        Combo1->setCurrentIndex(escolhido);
}

void frmInserirRecursoCriaiNovo::Option1_Click(int indice)
{
    tiporecurso = float(indice);
}

bool frmInserirRecursoCriaiNovo::Text3_LostFocus()
{
    // An activity has no price, so its hidden box cannot fail the check.
    if (Actividade())
        return true;
    const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(Text3->text());
    if (!valor)
        return false;
    // A blank box that evaluates stays blank instead of being filled with a formatted number.
    if (!Text3->text().trimmed().isEmpty())
        Text3->setText(ListaArtigosTexto::Simples(*valor));
    return true;
}

// The checks run before anything is written: a group must be selected, the target must accept
// writing, and a resource's price must be readable. The budget is tested for its lock, an open
// connection and write access, while the price database depends on VerificaAdministrador.
qint64 frmInserirRecursoCriaiNovo::CriaRegisto()
{
    if (Combo1->currentIndex() < 0 || m_grupos.empty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoSemGrupos), MsgBoxCentrada::Aviso);
        return 0;
    }
    // Checked again here: the lock or the administrator mode may have changed since the opening.
    if (ActividadeDeOrcamento) {
        if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
            return 0;
        }
    } else if (!VerificaAdministrador()) {
        return 0;
    }
    double preco = 0;
    if (!Actividade()) {
        // The price is evaluated from the text again, since Text3_LostFocus keeps no value and its
        // result is ignored by eventFilter.
        const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(Text3->text());
        if (!valor)
            return 0;
        // Prices are stored in escudos, so the typed amount is multiplied by DivisorMoeda, the
        // reverse of the division made for display. With a divisor of 200, a typed 5 is stored as
        // 1000.
        preco = *valor * DivisorMoeda;
    }
    const qint64 grupo = Combo1->currentData().toLongLong();
    // An empty name or unit is stored as a single space. The unit is also cut to five characters,
    // the same limit its box has.
    const QString nome = Text1->text().isEmpty() ? QStringLiteral(" ") : Text1->text();
    const QString unidade = Text2->text().isEmpty() ? QStringLiteral(" ") : Text2->text().left(5);
    db::Database &base = Base();
    try {
        const QString tabela = base.quotedTable(Tabela());
        if (Actividade())
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade) VALUES (?, ?, ?)").arg(tabela), {grupo, nome, unidade});
        else
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Tipo, Grupo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)").arg(tabela),
                         {int(tiporecurso), grupo, nome, unidade, preco, ComposicaoGrelha::DataPreco()});
        return base.lastInsertId();
    } catch (const std::exception &e) {
        ComposicaoGrelha::MostraFalhaEscrita("frmInserirRecursoCriaiNovo", e);
    }
    return 0;
}

bool frmInserirRecursoCriaiNovo::Ok_Click()
{
    const qint64 id = CriaRegisto();
    if (id <= 0)
        return false;
    IdNovoRegisto = int(id);
    // The type is read back from the stored record, so the caller receives what the table holds
    // and not the state of the buttons.
    if (!Actividade())
        TipoNovoRecurso = float(Base().scalar(QStringLiteral("SELECT Tipo FROM %1 WHERE ID = ?").arg(Base().quotedTable(Tabela())), {id}).toLong());
    NomeNovoRegisto = Combo1->currentText();
    // Set before close(), otherwise closeEvent would treat this as a cancellation and clear
    // IdNovoRegisto.
    m_fechada = true;
    close();
    return true;
}

void frmInserirRecursoCriaiNovo::Cancelar_Click()
{
    IdNovoRegisto = 0;
    m_fechada = true;
    close();
}

void frmInserirRecursoCriaiNovo::EditarActv_Click()
{
    if (!Actividade())
        return;
    // The record is created before the editor opens, because the editor's line needs its ID. It
    // remains in the table, and its ID remains in IdNovoRegisto, even if opening the editor fails.
    const qint64 id = CriaRegisto();
    if (id <= 0)
        return;
    IdNovoRegisto = int(id);
    NomeNovoRegisto = Combo1->currentText();
    m_fechada = true;
    MotorPrecos::LinhaActividade l;
    l.componente = id;
    l.actividade = true;
    l.nome = Text1->text().isEmpty() ? QStringLiteral(" ") : Text1->text();
    // The editor is pointed at the same target the record was written to: NomeBase carries the
    // budget's path or the price database's, following ActividadeDeOrcamento.
    const QVariantMap membros{{QStringLiteral("grupoi"), NomeNovoRegisto},
                              {QStringLiteral("ActividadeDeOrcamento"), ActividadeDeOrcamento},
                              {QStringLiteral("NomeBase"), ActividadeDeOrcamento ? CaminhoOrcamento : CaminhoBaseDados},
                              {QStringLiteral("TMais"), TMais}};
    try {
        ComposicaoGrelha::AbreEditorActividade(*this, l, membros);
    } catch (const std::exception &e) {
        ComposicaoGrelha::MostraFalhaEscrita("frmInserirRecursoCriaiNovo", e);
    }
    close();
}

void frmInserirRecursoCriaiNovo::closeEvent(QCloseEvent *evento)
{
    // The title bar's close box is Cancel.
    if (!m_fechada) {
        // Reached only when neither button settled the result, so an ID left from elsewhere is not
        // reported as a new record.
        IdNovoRegisto = 0;
        m_fechada = true;
    }
    ChildWindow::closeEvent(evento);
}

bool frmInserirRecursoCriaiNovo::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter and the right arrow walk from name to unit, then to the price or, for an activity,
        // to EditarActv; from the price they go to Ok. Returning true consumes the key, so the
        // arrow does not move the text cursor and Enter does not also press the default button.
        const bool avanca = tecla == Qt::Key_Right || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (avanca && objecto == Text1) {
            Text2->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (avanca && objecto == Text2) {
            if (Actividade())
                EditarActv->setFocus(Qt::OtherFocusReason);
            else
                Text3->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (avanca && objecto == Text3) {
            Ok->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Cancelar_Click();
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objecto == Text3) {
        // The event still continues to the base class and the box, which needs it to finish losing
        // focus. An unreadable price does not hold the focus here; CriaRegisto refuses it later.
        Text3_LostFocus();
    }
    return ChildWindow::eventFilter(objecto, evento);
}
