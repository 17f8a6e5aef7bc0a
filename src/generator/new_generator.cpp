#include "generator/generator.h"
#include "parser/parser.h"
