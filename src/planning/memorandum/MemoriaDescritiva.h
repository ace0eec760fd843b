#pragma once

// The tender's work-plan memorandum written from a snapshot of the plan: the standard productivity
// rates and the work teams, each team with its period, its labour and equipment and the budget
// activities it carries out with their rates per day. No widgets: the window hands it the plan,
// the questions and the progress, and the documents go to a sink.

#include "planning/memorandum/PastaMD.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace memorandum {

// What the memorandum reads of one plan row; a blank row of the plan reads empty.
struct AtribuicaoMD
{
    QString marcaRecurso; // "m" labour, "e" equipment
    QString recurso;
    double unidades = 0;
};
struct TarefaMD
{
    bool vazia = true;
    int id = 0;
    QString nome;
    QString nomePai;
    int nivel = 0;
    bool resumo = false; // a summary task
    QString marca;      // "brevantix" on the tasks the budget's export added
    QString chave;      // the memorandum key: the name its text is found by in the MD folder
    QString tipoRecursos; // "m", "e" or "m;e": the kinds of resource the task uses
    QString equipa;
    QString rendimento; // the standard rate, as typed
    QString quantidade;
    QString unidade;
    double fase = 0;
    QDateTime inicio;
    QDateTime fim;
    qint64 duracao = 0; // minutes of work
    bool marco = false;
    std::optional<qint64> folga; // total slack, minutes; nothing when the plan holds none
    QString numeroArtigo;
    QList<AtribuicaoMD> atribuicoes;
};
struct RecursoMD
{
    QString nome;
    QString marca;      // "t" technical staff, "m" labour, "e" equipment
    double listagem = 0; // listed only above 0
};
struct FotografiaPlano
{
    // Row k is the plan's row of ID k; row 0 is not used.
    std::vector<TarefaMD> linhas;
    QList<RecursoMD> recursos;
    QString pasta;
    QDateTime inicioProjecto;
    int minutosDia = 480; // of a working day
};
// Reads the plan once; the run then works on the snapshot alone.
FotografiaPlano fotografa(const office::ProjectPlan &plano);

// Where the documents go: each run asks for a new current document and hands it back at the end.
class DestinoDocumentos
{
public:
    virtual ~DestinoDocumentos() = default;
    // A new blank document, the current one from now on.
    virtual office::WordDocument &novoDocumento() = 0;
};

// What the run asks of whoever started it.
struct InteraccaoMD
{
    // One pass of a step: the message loop runs once, the progress shows value of maximum with the
    // caption (a value of 0 shows no progress); false when the user asked to stop.
    std::function<bool(const QString &legenda, int valor, int maximo)> passo;
    // "Não existem artigos…": true to go on.
    std::function<bool(const QString &pergunta)> continuar;
    std::function<void(const QString &mensagem)> mensagem;
    // The period sentence's variant, 1 to 3.
    std::function<int()> sorteio;
};

// The sentence variant drawn as the whole part of (a uniform number in [0, 1) × 3 + 1).
int sorteioVariante();

struct ResultadoMD
{
    bool interrompido = false;
    bool paradoSemArtigos = false; // "No" to the question on the budget's tasks
    int numeroFases = 0;
    // The plan's views the documents would show as charts: no renderer of plan views here.
    QStringList graficosEmFalta;
    // The task texts that could not be inserted (file names): each is left out of the method
    // statement and the run goes on.
    QStringList textosEmFalta;
};

class MemoriaDescritiva
{
public:
    MemoriaDescritiva(const FotografiaPlano &plano, DestinoDocumentos &destino, InteraccaoMD interaccao);
    // Steps 0 and 1 in the first document; the method statement, task by task with the texts of
    // the plan's MD folder, in the second; the staff, labour, equipment and critical activities in
    // the third.
    ResultadoMD executa();

    // The task table after the run, for the later steps.
    struct TarefaPlano
    {
        double fase = 0;
        double faseMinima = 0;
    };
    const std::vector<TarefaPlano> &tarefasPlano() const { return m_tabela; }
    const std::vector<QString> &nomesFases() const { return m_nomesFases; }

private:
    static void preparaDocumento(office::WordDocument &d);
    // A step of the progress, told by its caption's entry in the text table ("%1/%2").
    bool passo(int legenda, int valor);
    void passo0();
    void homonimos(int i);
    void passo1();
    void escreveOcorrencia(const TarefaMD &t, bool primeira);
    void frasePeriodo(const TarefaMD &t);
    void tabelaComposicao(const TarefaMD &t);
    void listaActividades(const TarefaMD &t);
    QString nomeFase(double fase) const;
    bool semProgresso();
    void modoExecucao(ResultadoMD &r);
    void seccaoTarefa(const TarefaMD &t, const TarefaPlano &registo, const ListagemMD &listagem, ResultadoMD &r);
    void insereTexto(const QString &caminho, ResultadoMD &r);
    QString diasUteis(qint64 minutos) const;
    int semanaDaObra(const QDateTime &inicio) const;
    void documentoPlano(ResultadoMD &r);
    void listaRecursos(const char *marca, int legenda);
    void actividadesCriticas();

    const FotografiaPlano &m_plano;
    DestinoDocumentos &m_destino;
    InteraccaoMD m_io;
    office::WordDocument *m_doc = nullptr;
    std::vector<TarefaPlano> m_tabela;
    std::vector<QString> m_nomesFases;
    std::vector<std::vector<int>> m_posteriores;
    int m_numeroFases = 0;
    int m_maximo = 1000;
    bool m_interrompido = false;
    bool m_existemTarefasOrcamento = false;
    bool m_novaTabelaAtividades = true;
    int m_tabelaActividades = -1;
};

} // namespace memorandum
