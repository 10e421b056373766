/**
 * The conditions of triggers and aliases: two texts that may hold references, compared as texts without
 * case or as numbers. Whatever cannot be decided (a blank side, a missing value, a text where a number is
 * needed, an unknown comparison) fails, so a damaged condition keeps its rule from running.
 */
import { isJsonRecord } from '../common/jsonShape';
import { substituteVariables, type VariableLookup } from './substitutions';

function numeric(text: string): number | undefined {
  if (text === '') return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

function compare(left: string, comparison: string, right: string): boolean {
  if (comparison === 'is') return left.toLowerCase() === right.toLowerCase();
  if (comparison === 'is-not') return left.toLowerCase() !== right.toLowerCase();
  const a = numeric(left);
  const b = numeric(right);
  if (a === undefined || b === undefined) return false;
  switch (comparison) {
    case 'below':
      return a < b;
    case 'at-most':
      return a <= b;
    case 'above':
      return a > b;
    case 'at-least':
      return a >= b;
    default:
      return false;
  }
}

/**
 * Whether every condition holds. An absent list holds; a value that is not a list fails. Each side is
 * passed through `transform` (a trigger's captures or an alias's arguments), then its variables are read
 * with `lookup`, then it is trimmed.
 */
export function conditionsHold(
  conditions: unknown,
  lookup: VariableLookup,
  transform: (text: string) => string,
): boolean {
  if (conditions === undefined) return true;
  if (!Array.isArray(conditions)) return false;
  const side = (text: unknown): string | undefined => {
    if (typeof text !== 'string' || text.trim() === '') return undefined;
    return substituteVariables(transform(text), lookup)?.trim();
  };
  return (conditions as readonly unknown[]).every((condition) => {
    if (!isJsonRecord(condition)) return false;
    const left = side(condition.left);
    const right = side(condition.right);
    return (
      left !== undefined &&
      right !== undefined &&
      typeof condition.comparison === 'string' &&
      compare(left, condition.comparison, right)
    );
  });
}
