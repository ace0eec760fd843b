#pragma once

// The objectives map of a site's month: a header with the logo, the site and its director, the
// title "MAPA DE OBJETIVOS - " with the month and a classification, the month's objectives as a
// ruled table (Item, Atividade, Result., Obs.) and, for a month that is over, the results block
// (the objectives' average, the counts done and missing and the notes of what is missing). One
// document holds one site or a run of sites, each starting on a new page.

#include "planning/objectives/MesObjectivos.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace ImprimirPlanoObjetivos {

// What a site's month prints, as its window shows it: the grid's rows from the titles down (cells
// 1 to 4 and the heading flag), the summary's cells and the four notes.
struct Folha
{
    struct Linha
    {
        std::array<QString, 4> celulas;
        bool negrito = false;
    };

    QDate mes;
    QString obra;
    QString director;
    QString classificacao; // the objectives' average as the window shows it ("75%"), or empty
    bool comResultados = false;
    std::vector<Linha> linhas; // the column titles first
    // The summary's cells the printout reads: the average, each pair's two counts and percentage,
    // the month's classification.
    QString media;
    std::array<QString, objectivos::NumeroContagens> contagens;
    std::array<QString, 3> percentagens;
    QString classificacaoMes;
    std::array<QString, objectivos::NumeroNotas> notas;
};

// The column titles of the grid and of the map.
std::array<QString, 4> Titulos();

// A stored month as its window would show it: the grid's rows (at least rows 2 to 9), the
// summary worked out from its counts.
Folha DoMes(const objectivos::MesObjectivos &mes, const QString &director, bool comResultados);

// The month of every planned active site that has an activity, read as it is stored, with its
// results block; the sites in code order. Writes nothing; throws the layer's error.
std::vector<Folha> FolhasDoMes(db::Database &base, const QDate &mes);

// One document on one surface: acrescenta begins it with the first site and puts every further
// site on a new page; termina shows the preview, or prints without asking when directo.
class Impressao
{
public:
    Impressao(print::PrintSurface &documento, QWidget *dono);

    void acrescenta(const Folha &folha);
    bool vazia() const { return m_obras == 0; }
    void termina(bool directo);

private:
    struct Celulas
    {
        std::array<QString, 4> texto;
        bool negrito = false;
    };

    std::vector<Celulas> PreparaLinhas(const Folha &folha) const;
    double ImprimeCabecalho(const Folha &folha);
    void ImprimeLinhas(const Folha &folha, const std::vector<Celulas> &linhas);
    void ImprimeRodape(double yTabela, double yFimTabela, double limite, double unidadeLinha);
    void ImprimeCelula(double x, double &y, const QString &texto, int coluna);
    QStringList DivideTexto(const QString &texto, int coluna);

    print::PrintSurface &m_doc;
    QWidget *m_dono = nullptr;
    int m_obras = 0;
    double m_unidade = 0;
};

} // namespace ImprimirPlanoObjetivos
