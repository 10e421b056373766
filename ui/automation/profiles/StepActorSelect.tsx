import { gameClasses } from '../../session/party';
import type { ActorText } from '../profileRecords';

export interface StepActorSelectProps {
  readonly value: ActorText;
  readonly names: readonly string[];
  /** Offers "the same character" (trigger steps). */
  readonly self: boolean;
  readonly onChange: (actor: ActorText) => void;
}

/** Who carries out a step or a key: a fixed window, a class, or a character by name. */
export function StepActorSelect({ value, names, self, onChange }: StepActorSelectProps) {
  const choices: [string, string][] = [
    ...(self ? [['self', 'the same character'] as [string, string]] : []),
    ['focused', 'the selected window'],
    ['master', 'the master window'],
    ...gameClasses.map((className): [string, string] => [`class:${className}`, `my ${className}`]),
    ...names.map((name): [string, string] => [`name:${name}`, name]),
  ];
  if (value.startsWith('name:') && !choices.some(([actor]) => actor === value))
    choices.push([value, value.slice('name:'.length)]);
  return (
    <select aria-label="Who does it" value={value} onChange={(event) => onChange(event.target.value)}>
      {choices.map(([actor, label]) => (
        <option key={actor} value={actor}>
          {label}
        </option>
      ))}
    </select>
  );
}
