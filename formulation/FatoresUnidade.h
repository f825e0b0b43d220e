#pragma once

// Unit factors of a nutrient, checked: an unknown code raises EUserException.

// Fraction of the whole per unit of content (NUTR_UNID; "%" is 0.01).
double FatorTeor(int unid);
// Kilograms per unit of mass (NUTR_UNIDADUB; "g" is 0.001).
double FatorMassa(int unidAdub);
