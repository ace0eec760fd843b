/*
 * Turns the state text given by the opener into one of eight options and, on OK, turns the chosen
 * option back into a folder name. Form_Load reads Estado once, on the first show, and keeps the
 * starting option and date. Ok_Click compares the current choice with them, and only a difference
 * leads to RenomeiaPasta, which finds the folder by its reference, composes the new name and
 * renames it on disk. A refusal at any step keeps the dialog open with the choice intact.
 * PastasOrcamentos reads, composes and checks the folder names.
 */
#include "tenders/register/frmControleOrcam3.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "firm/DefinicoesPrograma.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kEstadoDataInvalida = 6336;
constexpr int kEstadoNomeInvalido = 6337;
constexpr int kEstadoPastaExiste = 6338;

const QString kEstadoFormato = QStringLiteral("yyyy.MM.dd");

using E = PastasOrcamentos::Estado;

// The dialog's numbering of the states, as the options stand.
E estadoDoIndice(int indice)
{
    // These numbers must agree with the option table in the constructor and with the chain of
    // tests in Form_Load; a change in one place needs the same change in the others.
    switch (indice) {
    case 1: return E::EmEntrega;
    case 2: return E::ErrosOmissoes;
    case 3: return E::Suspenso;
    case 4: return E::TAB;
    case 5: return E::TAG;
    case 6: return E::Concluido;
    case 7: return E::NaoRespondido;
    case 8: return E::TAA;
    default: return E::Nenhum;
    }
}

QDate estadoData(const QString &texto)
{
    // Only a full ten-character date counts: "2024.03.05" gives a date, while "2024.3.5" has eight
    // characters and gives a null one, which callers test with isValid.
    return texto.length() == 10 ? QDate::fromString(texto, kEstadoFormato) : QDate();
}

} // namespace

frmControleOrcam3::frmControleOrcam3(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleOrcam3"), parent)
{
    // Each pair is an option's number and its caption's text number. The table's order is the
    // order on screen, so option 8 stands between 3 and 4 while keeping its own number.
    static const std::pair<int, int> opcoes[] = {
        {1, 8575}, {2, 8538}, {3, 8576}, {8, 8577},
        {4, 8578}, {5, 8579}, {6, 8580},
        {7, 8581}};
    auto *grelha = new QGridLayout;
    int linha = 0;
    // The boxes are made before the options because the loop places them in the grid beside
    // options 1 and 2, and the toggled handler uses both.
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    for (const auto &[indice, texto] : opcoes) {
        auto *o = new QRadioButton(Linguagens2::Traduz(texto), this);
        o->setObjectName(QStringLiteral("Option%1").arg(indice));
        connect(o, &QRadioButton::toggled, this, [this] { mostraCaixas(); });
        Option[std::size_t(indice)] = o;
        grelha->addWidget(o, linha, 0);
        if (indice == 1)
            grelha->addWidget(Text1, linha, 1);
        if (indice == 2)
            grelha->addWidget(Text2, linha, 1);
        ++linha;
    }
    Option[1]->setChecked(true);
    for (QLineEdit *caixa : {Text1, Text2}) {
        caixa->setPlaceholderText(QStringLiteral("aaaa.mm.dd"));
        caixa->installEventFilter(this);
    }
    Calendar1 = new QCalendarWidget(this);
    Calendar2 = new QCalendarWidget(this);
    // The calendars are in no layout: they float over the dialog, hidden until eventFilter places
    // one under its date box.
    for (auto [cal, caixa] : {std::pair{Calendar1, Text1}, std::pair{Calendar2, Text2}}) {
        // Month and day names in the interface's language; without week numbers the calendar
        // stays under its date box, clear of the states beside it.
        cal->setLocale(Linguagens2::LocalIdioma());
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        cal->setVisible(false);
        cal->installEventFilter(this);
        connect(cal, &QCalendarWidget::clicked, this, [cal = cal, caixa = caixa](const QDate &dia) {
            caixa->setText(dia.toString(kEstadoFormato));
            cal->setVisible(false);
        });
    }

    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);

    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grelha);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleOrcam3::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmControleOrcam3::Form_Load()
{
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(NomeObra);
    int indice = 1;
    // Most states are known by a prefix, "Suspenso" and "C" by the whole text. Anything that
    // matches no test stays with option 1, whose state text is the date itself.
    if (Estado.startsWith(QLatin1String("EO")))
        indice = 2;
    else if (Estado == QLatin1String("Suspenso"))
        indice = 3;
    else if (Estado.startsWith(QLatin1String("T-AA")))
        indice = 8;
    else if (Estado.startsWith(QLatin1String("T-AB")))
        indice = 4;
    else if (Estado.startsWith(QLatin1String("T-AG")))
        indice = 5;
    else if (Estado == QLatin1String("C"))
        indice = 6;
    else if (Estado.startsWith(QLatin1String("NR")))
        indice = 7;
    Option[std::size_t(indice)]->setChecked(true);
    m_estadoInicial = indice;
    // For option 1 the whole text goes into the box, so an empty or unknown Estado puts no valid
    // date there and OK refuses it until one is entered or another option is chosen. For option 2
    // the date is the last ten characters.
    if (indice == 1) {
        Text1->setText(Estado);
        m_dataEntregaInicial = Estado;
    } else if (indice == 2) {
        Text2->setText(Estado.right(10));
        m_dataErrosInicial = Text2->text();
    }
    mostraCaixas();
}

void frmControleOrcam3::mostraCaixas()
{
    // Runs on each toggle and reads the options afresh, so it does not matter which button sent
    // the signal.
    const int e = EstadoSeleccionado();
    Text1->setVisible(e == 1);
    Text2->setVisible(e == 2);
}

int frmControleOrcam3::EstadoSeleccionado() const
{
    for (int i = 1; i <= 8; ++i)
        if (Option[std::size_t(i)] && Option[std::size_t(i)]->isChecked())
            return i;
    return 1;
}

bool frmControleOrcam3::eventFilter(QObject *objecto, QEvent *evento)
{
    const auto calendario = [this](QObject *o) -> QCalendarWidget * {
        return o == Text1 ? Calendar1 : o == Text2 ? Calendar2 : nullptr;
    };
    if (QCalendarWidget *cal = calendario(objecto)) {
        auto *caixa = static_cast<QLineEdit *>(objecto);
        if (evento->type() == QEvent::FocusIn) {
            const QDate d = estadoData(caixa->text());
            // A box without a valid date opens its calendar on today; the box itself stays as it
            // is until a day is clicked.
            cal->setSelectedDate(d.isValid() ? d : Relogio::Hoje());
            cal->resize(cal->sizeHint());
            const QPoint canto = caixa->mapTo(this, QPoint(0, caixa->height()));
            // The calendar stays inside the dialog. The inner max keeps the upper limit from going
            // below 0, which std::clamp does not allow: in a dialog 400 wide, a calendar 450 wide
            // gets the limit 0 and stands at the left edge.
            cal->move(std::clamp(canto.x(), 0, std::max(0, width() - cal->width())),
                      std::clamp(canto.y(), 0, std::max(0, height() - cal->height())));
            cal->raise();
            cal->setVisible(true);
        } else if (evento->type() == QEvent::FocusOut) {
            // Focus that moves into the calendar or one of its children must not hide it, or the
            // click on a day would be lost.
            QWidget *foco = QApplication::focusWidget();
            if (!foco || (foco != cal && !cal->isAncestorOf(foco)))
                cal->setVisible(false);
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void frmControleOrcam3::Cancelar_Click()
{
    close();
}

void frmControleOrcam3::Ok_Click()
{
    const int e = EstadoSeleccionado();
    // Only options 1 and 2 have a date box; for the others nothing is checked, whatever the hidden
    // boxes hold.
    QLineEdit *caixa = e == 1 ? Text1 : e == 2 ? Text2 : nullptr;
    if (caixa && !estadoData(caixa->text()).isValid()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEstadoDataInvalida).arg(caixa->text()), MsgBoxCentrada::Aviso);
        caixa->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A date counts as a change only for the option it belongs to. An unchanged choice closes the
    // dialog without touching the disk.
    const bool mudou = e != m_estadoInicial || (e == 1 && Text1->text() != m_dataEntregaInicial)
                       || (e == 2 && Text2->text() != m_dataErrosInicial);
    if (mudou && !RenomeiaPasta())
        return;
    close();
}

bool frmControleOrcam3::RenomeiaPasta()
{
    PastaOrcamentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentos"));
    // Without a configured folder there is nothing to rename: the user is told, and true lets the
    // dialog close.
    if (PastaOrcamentos.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(8485));
        return true;
    }
    const PastasOrcamentos pastas(PastaOrcamentos);
    // A tender that has no folder also ends in true, this time without a message.
    const QString antigo = pastas.Localiza(referencia);
    if (antigo.isEmpty())
        return true;
    // The rest runs from the reference right after the old prefix, so a reference repeated in
    // the work's name stays there.
    const QString resto = PastasOrcamentos::Le(antigo).resto;
    const int e = EstadoSeleccionado();
    QString novo;
    // Going from option 3 to option 1 keeps the suspension in the name: with 2024.05.10 the folder
    // becomes "2024.05.10-Susp-2024.05.10-" followed by the rest.
    if (e == 1 && m_estadoInicial == 3)
        novo = Text1->text() + QStringLiteral("-Susp-") + Text1->text() + QLatin1Char('-') + resto;
    else
        novo = PastasOrcamentos::Compoe(estadoDoIndice(e), estadoData(e == 2 ? Text2->text() : Text1->text()), resto);
    // This must come before the test for an existing target, which would otherwise find the
    // tender's own folder and refuse.
    if (novo == antigo)
        return true;
    if (!PastasOrcamentos::nomeValido(novo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEstadoNomeInvalido).arg(novo), MsgBoxCentrada::Aviso);
        return false;
    }
    const QString destino = pastas.caminho(novo);
    if (QFileInfo::exists(destino)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEstadoPastaExiste).arg(QDir::toNativeSeparators(destino)), MsgBoxCentrada::Aviso);
        return false;
    }
    if (!QDir().rename(pastas.caminho(antigo), destino)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8582) + QLatin1Char('\n')
                                           + QDir::toNativeSeparators(pastas.caminho(antigo)),
                                       MsgBoxCentrada::Aviso);
        return false;
    }
    return true;
}
