#include "budget/plan/MemoriaPlanoTrabalhos2.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/plan/GraficosPlano.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace MemoriaPlanoTrabalhos2 {

namespace {

constexpr int memoriaOmitidos = 5987;
constexpr int memoriaSemPlano = 5988;
constexpr int memoriaPastaSaida = 5989;
constexpr int memoriaPastaCriada = 5990;
constexpr int memoriaPastaImagens = 5991;
constexpr int memoriaImagem = 5994;
constexpr int memoriaDocumento = 5995;
constexpr int memoriaTotalOrcamento = 215;

constexpr unsigned memoriaCorTitulo = 0xB55400; // RGB(181, 84, 0)
const QString memoriaMarcaExportada = QStringLiteral("brevantix");
const QString memoriaQuebra = QStringLiteral("\r\n");
const QString memoriaSeteBrancos = QStringLiteral("       ");

QString memoriaData(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString memoriaDatas(const office::PlanTask &t)
{
    return Linguagens2::Traduz(16898).arg(memoriaData(t.start()), memoriaData(t.finish()));
}

// A quantity the export wrote in the regional form; one typed in the plan may be plain.
std::optional<double> memoriaNumero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    if (const auto v = FuncoesPublicas::LeNumero(texto.trimmed()))
        return v;
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The entries of a folder in name order, case ignored.
QFileInfoList memoriaEntradas(const QString &pasta, QDir::Filters filtro)
{
    QFileInfoList entradas = QDir(pasta).entryInfoList(filtro | QDir::NoDotAndDotDot | QDir::Hidden);
    QCollator ordem;
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entradas.begin(), entradas.end(),
                     [&ordem](const QFileInfo &a, const QFileInfo &b) { return ordem.compare(a.fileName(), b.fileName()) < 0; });
    return entradas;
}

// The pointer, the progress bar and the status label come back however the run ends.
class MemoriaRepoe
{
public:
    explicit MemoriaRepoe(const Progresso &p) : m_p(p) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MemoriaRepoe()
    {
        if (m_p.barra)
            m_p.barra(0, 0);
        if (m_p.legenda)
            m_p.legenda(Linguagens2::Traduz(memoriaTotalOrcamento));
        QApplication::restoreOverrideCursor();
    }
    MemoriaRepoe(const MemoriaRepoe &) = delete;
    MemoriaRepoe &operator=(const MemoriaRepoe &) = delete;

private:
    const Progresso &m_p;
};

class EscritorMemoria
{
public:
    EscritorMemoria(const office::ProjectPlan &plano, const QString &pastaImagens, const Escolha &escolha,
             const ImagemVista &imagemVista, const Progresso &progresso)
        : m_plano(plano), m_tarefas(plano.tasks()), m_escolha(escolha), m_imagemVista(imagemVista), m_progresso(progresso)
    {
        m_minutosDia = std::max(1, plano.minutesPerDay());
        if (!pastaImagens.isEmpty())
            m_pastasImagens = memoriaEntradas(pastaImagens, QDir::AllEntries);
        for (const office::PlanTask &t : m_tarefas)
            m_porId.insert(t.id(), t);
    }

    void EquipasERendimentos(office::WordDocument &d);
    void ModoExecucao(office::WordDocument &d);
    void MemoriaPlano(office::WordDocument &d);

    QStringList omitidos;

private:
    void FormatoBase(office::WordDocument &d)
    {
        d.setJustified(true);
        d.setLineSpacingAtLeast(16.5);
        d.setFont(QStringLiteral("Calibri"), 11);
    }
    void Titulo(office::WordDocument &d)
    {
        d.setBold(true);
        d.setUnderline(true);
        d.setColor(memoriaCorTitulo);
        d.applyHeadingList();
        d.setHeading(2);
    }
    // A title in bold on the paragraph that starts after antes, as a heading of that level.
    void TituloNegrito(office::WordDocument &d, const QString &antes, const QString &titulo, int nivel)
    {
        d.setBold(true);
        d.typeText(antes);
        d.setHeading(nivel);
        d.typeText(titulo);
        d.setBold(false);
    }
    void FimTitulo(office::WordDocument &d)
    {
        d.removeNumbers();
        d.setColor(0);
        d.setBold(false);
        d.setUnderline(false);
    }
    void Omite(const QString &passo)
    {
        if (!omitidos.contains(passo))
            omitidos.append(passo);
    }
    // The bar restarts at each phase: its maximum the number of tasks and two, or 1000 for a plan
    // without tasks.
    void IniciaFase()
    {
        m_maximo = m_tarefas.isEmpty() ? 1000 : int(m_tarefas.size()) + 2;
        if (m_progresso.barra)
            m_progresso.barra(1, m_maximo);
    }
    // fase: the text entry naming the phase, with the step and the maximum as %1 and %2.
    void Mostra(int fase, int n)
    {
        if (m_progresso.barra && n <= m_maximo)
            m_progresso.barra(n, m_maximo);
        if (m_progresso.legenda)
            m_progresso.legenda(Linguagens2::Traduz(fase).arg(n).arg(m_maximo));
    }
    void ImagemDeVista(office::WordDocument &d, const QString &vista)
    {
        const QString ficheiro =
            m_imagemVista ? m_imagemVista(vista, m_plano.projectStart(), m_plano.projectFinish()) : QString();
        if (ficheiro.isEmpty() || d.addPicture(ficheiro) < 0)
            Omite(GraficosPlano::Descricao(vista));
    }
    int Escolhe() { return m_escolha && m_escolha() == 2 ? 2 : 1; }
    QString PastaDaTarefa(const office::PlanTask &t) const;
    void Imagens(office::WordDocument &d, const office::PlanTask &t, const QString &pasta);
    void Passagem(office::WordDocument &d, const office::PlanTask &t);
    void ListaRecursos(office::WordDocument &d, const QString &marca, int fase, int &n);

    const office::ProjectPlan &m_plano;
    const QList<office::PlanTask> m_tarefas;
    const Escolha &m_escolha;
    const ImagemVista &m_imagemVista;
    const Progresso &m_progresso;
    QHash<int, office::PlanTask> m_porId;
    QFileInfoList m_pastasImagens;
    int m_minutosDia = 480;
    int m_maximo = 1000;
};

void EscritorMemoria::EquipasERendimentos(office::WordDocument &d)
{
    FormatoBase(d);
    TituloNegrito(d, memoriaQuebra, Linguagens2::Traduz(16852), 1);
    bool tituloDevido = true;
    const int fase = 16927;
    IniciaFase();
    int n = 1;
    for (const office::PlanTask &t : m_tarefas) {
        const QString equipa = t.text(office::PlanField::Team);
        const QList<office::PlanAssignment> atribuicoes = t.assignments();
        if (!equipa.isEmpty() && equipa != QLatin1String(" ")) {
            d.typeText(memoriaQuebra + memoriaQuebra);
            Titulo(d);
            d.typeText(Linguagens2::Traduz(16887) + equipa + QLatin1Char(':') + memoriaQuebra);
            FimTitulo(d);
            d.typeText(memoriaQuebra);
            if (!atribuicoes.isEmpty())
                d.typeText(Linguagens2::Traduz(16888) + memoriaQuebra);
            tituloDevido = true;
        } else if (equipa.isEmpty() && !atribuicoes.isEmpty()) {
            d.typeText(memoriaQuebra + Linguagens2::Traduz(16889) + t.name() + memoriaQuebra + Linguagens2::Traduz(16888) + memoriaQuebra);
            tituloDevido = true;
        }
        for (const office::PlanAssignment &a : atribuicoes)
            if (a.kindMark == QLatin1String("m"))
                d.typeText(ListaArtigosTexto::Simples(a.units) + QLatin1Char(' ') + a.resourceName + QStringLiteral("; "));
        bool primeiroEquipamento = true;
        for (const office::PlanAssignment &a : atribuicoes) {
            if (a.kindMark != QLatin1String("e"))
                continue;
            if (primeiroEquipamento)
                d.typeText(memoriaQuebra + Linguagens2::Traduz(16899) + memoriaQuebra);
            primeiroEquipamento = false;
            d.typeText(ListaArtigosTexto::Simples(a.units) + QLatin1Char(' ') + a.resourceName + QStringLiteral("; "));
        }
        const std::optional<double> quantidade = memoriaNumero(t.text(office::PlanField::Quantity));
        if (equipa.isEmpty() && quantidade && *quantidade > 0) {
            if (tituloDevido)
                d.typeText(memoriaQuebra + memoriaQuebra + Linguagens2::Traduz(16900) + memoriaQuebra);
            tituloDevido = false;
            d.typeText(t.name());
            // Productivities count a working day as 480 minutes, whatever the plan's day.
            const double dias = double(t.durationMinutes()) / 480;
            if (dias > 0) {
                const double rendimento = *quantidade / dias;
                if (rendimento > 0.1)
                    d.typeText(QStringLiteral(" - ") + FuncoesPublicas::FormataNumero(rendimento, 2) + QLatin1Char(' ')
                        + t.text(office::PlanField::Unit) + Linguagens2::Traduz(16897));
            }
            d.typeText(memoriaQuebra);
        }
        d.typeText(memoriaQuebra);
        Mostra(fase, n);
        ++n;
    }
}

QString EscritorMemoria::PastaDaTarefa(const office::PlanTask &t) const
{
    const QString pasta = t.text(office::PlanField::MemoFolder);
    if (pasta.isEmpty())
        return {};
    for (const QFileInfo &e : m_pastasImagens) {
        const QString nome = e.fileName();
        const qsizetype traco = nome.indexOf(QLatin1Char('-'));
        if ((traco < 0 ? nome : nome.mid(traco + 1)) == pasta)
            return e.absoluteFilePath();
    }
    return {};
}

void EscritorMemoria::Imagens(office::WordDocument &d, const office::PlanTask &t, const QString &pasta)
{
    // An entry that is a file, not a folder, lists nothing: the row still gets its one attempt.
    const QFileInfoList ficheiros = memoriaEntradas(pasta, QDir::Files);
    const int total = int(ficheiros.size());
    const int primeira = ImagensPrimeiraLinha(total);
    const auto insere = [&](int i, bool segunda) {
        if (i < total) {
            const int imagem = d.addPicture(ficheiros[i].absoluteFilePath());
            if (imagem < 0)
                Omite(Linguagens2::Traduz(memoriaImagem).arg(ficheiros[i].fileName()));
            else if (segunda)
                d.setPictureSize(imagem, d.pictureSize(imagem) * EscalaSegundaLinha(d.pictureSize(imagem).height()));
        }
        d.typeText(memoriaSeteBrancos);
    };
    for (int i = 0; i < primeira; ++i)
        insere(i, false);
    d.typeText(memoriaQuebra);
    if (!t.notes().isEmpty())
        d.typeText(t.notes() + memoriaQuebra);
    for (int i = primeira; i < total; ++i)
        insere(i, true);
    if (total > primeira)
        d.typeText(memoriaQuebra);
}

void EscritorMemoria::Passagem(office::WordDocument &d, const office::PlanTask &t)
{
    if (t.isSummary() && t.outlineLevel() == 1) {
        d.setBold(true);
        d.setColor(memoriaCorTitulo);
        d.applyHeadingList();
    }
    // Top-level tasks head the passages of the tasks under them.
    d.setHeading(t.outlineLevel() <= 1 ? 2 : 3);
    d.setUnderline(true);
    d.typeText(t.name() + memoriaQuebra);
    FimTitulo(d);
    d.typeText(Linguagens2::Traduz(16901).arg(memoriaDatas(t)) + memoriaQuebra + memoriaQuebra);
    const QString pasta = PastaDaTarefa(t);
    if (!pasta.isEmpty())
        Imagens(d, t, pasta);
    else if (!t.notes().isEmpty())
        d.typeText(t.notes() + memoriaQuebra);

    const int escolha1 = Escolhe();
    const int escolha2 = Escolhe();
    const QString dias = TextoDias(double(t.durationMinutes()) / m_minutosDia);
    const QString semana = QString::number(SemanaInicio(m_plano.projectStart(), t.start()));
    if (escolha1 == 1)
        d.typeText(Linguagens2::Traduz(16857).arg(dias, semana) + memoriaQuebra);
    else
        d.typeText(Linguagens2::Traduz(16858).arg(dias, semana) + memoriaQuebra);

    const QList<office::PlanAssignment> atribuicoes = t.assignments();
    const auto conta = [](const office::PlanAssignment &a) {
        return (a.kindMark == QLatin1String("m") || a.kindMark == QLatin1String("e")) && a.units > 0;
    };
    if (std::any_of(atribuicoes.begin(), atribuicoes.end(), conta)) {
        if (!t.isSummary()) {
            d.typeText((escolha1 == 1 ? Linguagens2::Traduz(16869) : Linguagens2::Traduz(16870)) + memoriaQuebra);
        } else {
            const QString equipa = t.text(office::PlanField::Team);
            if (!equipa.isEmpty())
                d.typeText(memoriaQuebra + Linguagens2::Traduz(16872) + equipa + memoriaQuebra);
            d.typeText(memoriaQuebra + (escolha2 == 1 ? Linguagens2::Traduz(16866) : Linguagens2::Traduz(16867)) + memoriaQuebra);
        }
        bool primeiroEquipamento = true;
        for (const office::PlanAssignment &a : atribuicoes) {
            if (!conta(a))
                continue;
            if (a.kindMark == QLatin1String("e") && primeiroEquipamento) {
                d.typeText(memoriaQuebra + Linguagens2::Traduz(16899) + memoriaQuebra);
                primeiroEquipamento = false;
            }
            d.typeText(ListaArtigosTexto::Simples(a.units) + QLatin1Char(' ') + a.resourceName + QStringLiteral("; "));
        }
    }
    d.typeText(memoriaQuebra + memoriaQuebra);
}

void EscritorMemoria::ModoExecucao(office::WordDocument &d)
{
    FormatoBase(d);
    TituloNegrito(d, memoriaQuebra + memoriaQuebra, Linguagens2::Traduz(16854) + memoriaQuebra + memoriaQuebra, 1);
    const int fase = 16928;
    IniciaFase();
    int n = 1;
    for (const office::PlanTask &t : m_tarefas) {
        const QString marca = t.text(office::PlanField::KindMark);
        const bool comRecursos = (marca == QLatin1String("e") || marca == QLatin1String("m") || marca == QLatin1String("m;e"))
                                 && !t.assignments().isEmpty();
        if (t.durationMinutes() > 0 && (!t.notes().isEmpty() || t.outlineLevel() == 1 || comRecursos))
            Passagem(d, t);
        Mostra(fase, ++n);
    }
}

void EscritorMemoria::ListaRecursos(office::WordDocument &d, const QString &marca, int fase, int &n)
{
    for (const office::PlanResource &r : m_plano.resources()) {
        if (r.kindMark == marca && r.usedUnits > 0)
            d.typeText(r.name + QLatin1Char(';') + memoriaQuebra);
        Mostra(fase, ++n);
    }
}

void EscritorMemoria::MemoriaPlano(office::WordDocument &d)
{
    FormatoBase(d);
    const QString duas = memoriaQuebra + memoriaQuebra;
    TituloNegrito(d, duas, Linguagens2::Traduz(16876) + duas, 1);
    TituloNegrito(d, duas, Linguagens2::Traduz(16877) + duas, 2);
    d.typeText(duas + Linguagens2::Traduz(16878) + duas);
    IniciaFase();
    int n = 1;
    ListaRecursos(d, QStringLiteral("t"), 16929, n);
    d.typeText(duas);
    ImagemDeVista(d, GraficosPlano::MaoObra());
    d.typeText(duas + Linguagens2::Traduz(16879) + duas);
    IniciaFase();
    ListaRecursos(d, QStringLiteral("m"), 16930, n);
    TituloNegrito(d, duas, Linguagens2::Traduz(16880) + duas, 2);
    ImagemDeVista(d, GraficosPlano::EquipamentosSemanal());
    d.typeText(duas + Linguagens2::Traduz(16881) + duas);
    IniciaFase();
    ListaRecursos(d, QStringLiteral("e"), 16931, n);

    d.insertPageBreak();
    TituloNegrito(d, QString(), Linguagens2::Traduz(16882) + duas, 2);
    ImagemDeVista(d, GraficosPlano::TarefasCriticas());
    d.typeText(duas + Linguagens2::Traduz(16883) + duas);
    const int fase = 16932;
    IniciaFase();
    n = 1;
    for (const office::PlanTask &t : m_tarefas) {
        const std::optional<qint64> folga = t.totalSlack();
        if (folga && *folga == 0 && t.durationMinutes() > 0) {
            const QString datas = QStringLiteral(" (") + memoriaDatas(t) + QLatin1Char(')') + memoriaQuebra;
            if (t.text(office::PlanField::OriginMark) == memoriaMarcaExportada) {
                d.typeText(t.text(office::PlanField::ArticleNumber) + QStringLiteral(" - ") + t.name() + datas);
            } else {
                d.setBold(true);
                d.typeText(t.name());
                d.setBold(false);
                const auto seguinte = m_porId.constFind(t.id() + 1);
                const bool seguinteExportada =
                    seguinte != m_porId.cend() && seguinte->text(office::PlanField::OriginMark) == memoriaMarcaExportada;
                // A top-level task, or one followed by exported tasks, heads what follows it.
                d.typeText(t.outlineLevel() > 1 && !seguinteExportada ? datas : QLatin1Char(':') + memoriaQuebra);
            }
        }
        Mostra(fase, ++n);
    }
}

QString MemoriaNomeLivre(const QString &pasta, const QString &base)
{
    QString nome = QDir(pasta).filePath(base + QStringLiteral(".docx"));
    for (int i = 2; QFileInfo::exists(nome); ++i)
        nome = QDir(pasta).filePath(QStringLiteral("%1 (%2).docx").arg(base).arg(i));
    return nome;
}

bool MemoriaPastaEscrevivel(const QString &pasta)
{
    return fs::canWriteIn(pasta);
}

} // namespace

int ImagensPrimeiraLinha(int total)
{
    return std::max(1, 2 * total / 3);
}

double EscalaSegundaLinha(double altura)
{
    if (altura <= 0)
        return 1;
    const double factor = 70 / altura;
    return factor < 0.5 ? 0.5 : factor;
}

QString TextoDias(double dias)
{
    const QString escrito = FuncoesPublicas::FormataNumero(dias, 0);
    return escrito + (escrito == QLatin1String("1") ? Linguagens2::Traduz(16855) : Linguagens2::Traduz(16856));
}

int SemanaInicio(const QDateTime &inicioPlano, const QDateTime &inicio)
{
    if (!inicioPlano.isValid() || !inicio.isValid())
        return 1;
    const double dias = double(inicioPlano.secsTo(inicio)) / 86400.0;
    return int(std::floor(dias / 7)) + 1;
}

QString PastaImagens(const QString &caminhoBaseDados)
{
    // Without a price database there is no folder to look in.
    if (caminhoBaseDados.trimmed().isEmpty())
        return {};
    const QString pastaBase = QFileInfo(caminhoBaseDados).absolutePath();
    const QString existente = fs::findInFolder(pastaBase, QStringLiteral("Imagens"));
    if (!existente.isEmpty() && QFileInfo(existente).isDir())
        return existente;
    const QString nova = QDir(pastaBase).filePath(QStringLiteral("Imagens"));
    if (!QDir().mkpath(nova))
        return {};
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(memoriaPastaCriada) + QDir::toNativeSeparators(nova) + QDir::separator(), MsgBoxCentrada::Ok);
    return nova;
}

Resultado Escreve(const office::ProjectPlan *plano, const QString &pastaImagens, const QString &pastaSaida,
                  const Escolha &escolha, const ImagemVista &imagemVista, const Progresso &progresso)
{
    Resultado r;
    if (!plano || !plano->isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(memoriaSemPlano), MsgBoxCentrada::Aviso);
        return r;
    }
    if (!MemoriaPastaEscrevivel(pastaSaida)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(memoriaPastaSaida).arg(QDir::toNativeSeparators(pastaSaida)), MsgBoxCentrada::Aviso);
        return r;
    }
    MemoriaRepoe repoe(progresso);
    EscritorMemoria escritor(*plano, pastaImagens, escolha, imagemVista, progresso);
    if (pastaImagens.isEmpty())
        escritor.omitidos.append(Linguagens2::Traduz(memoriaPastaImagens));
    const struct
    {
        const char *nome;
        void (EscritorMemoria::*escreve)(office::WordDocument &);
    } documentos[] = {{"Equipas e Rendimentos", &EscritorMemoria::EquipasERendimentos},
                      {"Modo de Execução da Obra", &EscritorMemoria::ModoExecucao},
                      {"Memória do Plano de Trabalhos", &EscritorMemoria::MemoriaPlano}};
    for (const auto &doc : documentos) {
        office::WordDocument d;
        (escritor.*doc.escreve)(d);
        d.typeTextAtTop(QStringLiteral(" "));
        const QString caminho = MemoriaNomeLivre(pastaSaida, QString::fromUtf8(doc.nome));
        if (d.save(caminho))
            r.ficheiros.append(caminho);
        else
            escritor.omitidos.append(Linguagens2::Traduz(memoriaDocumento).arg(QFileInfo(caminho).fileName()));
    }
    r.omitidos = escritor.omitidos;
    r.escrita = !r.ficheiros.isEmpty();
    if (!r.omitidos.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(memoriaOmitidos) + QLatin1Char('\n') + r.omitidos.join(QLatin1Char('\n')), MsgBoxCentrada::Aviso);
    return r;
}

} // namespace MemoriaPlanoTrabalhos2
