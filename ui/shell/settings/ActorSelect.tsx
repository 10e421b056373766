import { gameClasses } from '../../session/party';

export interface ActorSelectProps {
  /** "focused", "master", "class:" and a class, or "name:" and a character. */
  readonly value: string;
  readonly onChange: (actor: string) => void;
  /** The characters that can be named. */
  readonly names: readonly string[];
  readonly label: string;
}

/** The actors offered, in order; a named character no longer among `names` stays choosable under its name. */
export function actorChoices(
  value: string,
  names: readonly string[],
): readonly (readonly [string, string])[] {
  const choices: (readonly [string, string])[] = [
    ['focused', 'Selected window'],
    ['master', 'Master window'],
    ...gameClasses.map((className) => [`class:${className}`, `My ${className}`] as const),
    ...names.map((name) => [`name:${name}`, name] as const),
  ];
  if (value.startsWith('name:') && !choices.some(([actor]) => actor === value))
    choices.push([value, value.slice('name:'.length)]);
  return choices;
}

/** Which of the player's characters acts: a window, a class, or a character by name. */
export function ActorSelect({ value, onChange, names, label }: ActorSelectProps) {
  return (
    <select aria-label={label} value={value} onChange={(event) => onChange(event.target.value)}>
      {actorChoices(value, names).map(([actor, text]) => (
        <option key={actor} value={actor}>
          {text}
        </option>
      ))}
    </select>
  );
}
