#pragma once

#include "common/ChildWindow.h"

#include <QStringList>

#include <array>

class CommandB;
class QLabel;

// How the cost of the lines selected in an article list divides among the five resource types,
// the direct prices and the total. The opener computes the seven figures and hands them over,
// already formatted, in Label1 before showing the window; the window computes nothing.
class frmNArtigos final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QStringList Label1 READ valores WRITE setValores)

public:
    explicit frmNArtigos(QWidget *parent = nullptr);

    std::array<QLabel *, 7> Label1{};
    CommandB *Cancelar = nullptr;

    QStringList valores() const;
    // Missing figures show nothing; extra ones are ignored.
    void setValores(const QStringList &valores);
    void Cancelar_Click();
};
