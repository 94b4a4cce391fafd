#pragma once
// Fills a property table with one element's field list.

class TElementoGPS;
class TPropertyTableQOR;
class TCamposExpandibles;

// Clear, one row per field of the element's list (sub-fields one level
// deeper, their groups opened as expanded says; null: all closed), Done.
void Rellena_PropertyTable(TPropertyTableQOR& table, TElementoGPS& element, TCamposExpandibles* expanded);
