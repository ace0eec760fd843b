// The measurement-report menu of the main window and the measurement files made from budgets.

#include "app/main/AberturaJanelas.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"

#include "budget/quantities/FicheiroAutos.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include <exception>

namespace {
// The reports a measurement file holds.
constexpr int kAutosMaximo = 50;

int autosLimiteSelector()
{
    return std::clamp(UltimoAuto + 1, 1, kAutosMaximo);
}

bool autosConfirmaAdicionar()
{
    const QString pergunta = Linguagens2::Traduz(1000) + QLatin1Char('\r') + Linguagens2::Traduz(1001);
    return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaOk;
}

// A command that opens a window of another area exists once that window is registered.
void autosLigaQuandoRegistada(MenuPrincipal *menus, QObject *dono, const QString &item, const QString &janela,
                              std::function<void()> comando)
{
    if (WindowRegistry::isRegistered(janela)) {
        menus->ligaComando(item, std::move(comando));
        return;
    }
    auto ligado = std::make_shared<QMetaObject::Connection>();
    *ligado = QObject::connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, dono,
                               [menus, item, janela, comando, ligado](const QString &registada) {
                                   if (registada != janela)
                                       return;
                                   menus->ligaComando(item, comando);
                                   QObject::disconnect(*ligado);
                               });
}

} // namespace

void frmMain::ligaComandosAutos()
{
    autosLigaQuandoRegistada(Menus, this, QStringLiteral("mnuautos"), QStringLiteral("frmAutos"), [this] { mnuAutos_Click(); });
    autosLigaQuandoRegistada(Menus, this, QStringLiteral("mnupropriedadesfact"), QStringLiteral("frmPropriedadesAutos2"),
                             [this] { mnupropriedadesfact_Click(); });

    HScroll1->setRange(1, kAutosMaximo);
    HScroll1->setValue(1);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int indice) { Combo1_Click(indice); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int valor) { HScroll1_Change(valor); });
}

void frmMain::CarregaComboAutos()
{
    // The editor in front makes its own report and last report the application's.
    if (ChildWindow *autos = WindowRegistry::find(QStringLiteral("frmAutos")))
        QMetaObject::invokeMethod(autos, "PublicaAuto");
    const int limite = autosLimiteSelector();
    AutoActual = std::clamp(AutoActual, 1, limite);
    {
        const QSignalBlocker bloqueio(Combo1);
        Combo1->clear();
        for (int r = 1; r <= limite; ++r)
            Combo1->addItem(Linguagens2::Traduz(4115) + QString::number(r));
        Combo1->setCurrentIndex(AutoActual - 1);
    }
    Combo1_Click(AutoActual - 1);
    Combo1->setVisible(true);
    HScroll1->setVisible(true);
}

void frmMain::Combo1_Click(int indice)
{
    if (indice < 0)
        return;
    // Setting the value it already has raises no change.
    HScroll1->setValue(indice + 1);
}

void frmMain::HScroll1_Change(int valor)
{
    const int limite = autosLimiteSelector();
    if (valor > limite) {
        // Pulled back at once; the change that follows does the work.
        HScroll1->setValue(limite);
        return;
    }
    AutoActual = valor;
    const QString titulo = Linguagens2::Traduz(4115) + QString::number(valor);
    // Every change refreshes the editor, the first one too: its report columns never show
    // another report than the selector.
    if (ChildWindow *autos = WindowRegistry::find(QStringLiteral("frmAutos"))) {
        QMetaObject::invokeMethod(autos, "Actualizar");
        for (const char *nome : {"MSFG", "MSFG2"}) {
            if (auto *grelha = autos->findChild<ui::FlexGrid *>(QString::fromLatin1(nome))) {
                grelha->setTextMatrix(0, 13, titulo);
                grelha->setTextMatrix(0, 14, titulo);
            }
        }
    }
    const QSignalBlocker bloqueio(Combo1);
    Combo1->setCurrentIndex(Combo1->findText(titulo));
}

void frmMain::mnuAutos_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmAutos")))
        return;
    Picture3->setVisible(true);
    Command1->setVisible(false);
    AberturaJanelas::MolduraOcupada moldura(*this, AberturaJanelas::Moldura::Completa);
    // The editor may be gone by the time its opening returns: one that could not load closes itself.
    const QPointer<ChildWindow> autos = WindowRegistry::open(QStringLiteral("frmAutos"));
    if (autos && !autos->Fechou()) {
        CarregaComboAutos();
        autos->raise();
        // The editor stays only when a measurement file was chosen while it loaded.
        if (CaminhoAutos.isEmpty())
            autos->close();
    }
}

void frmMain::mnupropriedadesfact_Click()
{
    FecharForms();
    if (CaminhoAutos.isEmpty())
        return;
    ChildWindow *propriedades = WindowRegistry::create(QStringLiteral("frmPropriedadesAutos2"));
    if (!propriedades)
        return;
    propriedades->setProperty("Imprimir", false);
    ui::dialogHost().runModal(*propriedades);
    propriedades->close();
}

void frmMain::mnuimportarautos_Click()
{
    if (!DbOrcamento.isOpen() || !autosConfirmaAdicionar())
        return;
    FecharForms();
    try {
        BasesDeDados::AdicionarDadosOrcamento();
    } catch (const std::exception &erro) {
        qWarning() << "The budget's lines could not be added to" << CaminhoAutos << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    FecharForms();
    mnuAutos_Click();
}

void frmMain::mnuimportarautos2_Click()
{
    FecharForms();
    if (CaminhoAutos.isEmpty())
        return;
    const QString outro = Modulo_BrowseforFIle::ProcurarFicheiro(false, CaminhoAutos, Linguagens2::Traduz(17711),
                                                                 Linguagens2::Traduz(17712));
    if (outro.isEmpty() || !autosConfirmaAdicionar())
        return;
    FecharForms();

    try {
        BasesDeDados::AdicionarDadosOutroOrcamento(outro);
    } catch (const std::exception &erro) {
        qWarning() << "The lines of" << outro << "could not be added to" << CaminhoAutos << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
    }
}

void frmMain::mnuCriarFicheiroAutos_Click()
{
    if (!DbOrcamento.isOpen())
        return;
    const QString escolhido =
        Modulo_BrowseforFIle::ProcurarFicheiro(true, CaminhoOrcamento, Linguagens2::Traduz(13632), Linguagens2::Traduz(13631));
    if (escolhido.isEmpty())
        return;
    // A name typed without the suffix makes a file the open dialogs still find.
    const QString caminho = BasesDeDados::ComExtensaoAutos(escolhido);
    if (QFileInfo::exists(caminho)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5887), MsgBoxCentrada::Aviso);
        return;
    }
    const QString autosAnterior = CaminhoAutos;
    try {
        BasesDeDados::CriarFicheiroAutos(caminho);
        CaminhoAutos = caminho;
        BasesDeDados::AdicionarDadosOrcamento();
    } catch (const std::exception &erro) {
        qWarning() << "The measurement file" << caminho << "could not be made:" << erro.what();
        // A file without the budget's lines is not left behind as if it were complete.
        if (CaminhoAutos == caminho)
            QFile::remove(caminho);
        CaminhoAutos = autosAnterior;
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(7000).arg(QDir::toNativeSeparators(caminho)), MsgBoxCentrada::Informacao);
}
