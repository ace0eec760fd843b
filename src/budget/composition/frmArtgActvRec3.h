#pragma once

#include "common/ChildWindow.h"

#include <QString>

// The composition summary the article lists write into their composition view. Never shown: the
// list creates it by name, sets the article's members, calls CarregaFlexGrid and reads
// StringArtigo. A loop in the sub-activity links is told once per budget, however many rows ask.
class frmArtgActvRec3 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(int numerolinhaA MEMBER numerolinhaA)
    Q_PROPERTY(qint64 estenumeroartigo MEMBER estenumeroartigo)
    Q_PROPERTY(double PrecoDirecto MEMBER PrecoDirecto)
    Q_PROPERTY(QString tipoprecodirecto MEMBER tipoprecodirecto)
    Q_PROPERTY(bool TMais MEMBER TMais)
    Q_PROPERTY(QString StringArtigo MEMBER StringArtigo)

public:
    explicit frmArtgActvRec3(QWidget *parent = nullptr);

    int numerolinhaA = 0;
    qint64 estenumeroartigo = 0; // the article's ID
    double PrecoDirecto = 0;     // display currency
    QString tipoprecodirecto;
    bool TMais = false;
    QString StringArtigo;

    Q_INVOKABLE void CarregaFlexGrid();
};
