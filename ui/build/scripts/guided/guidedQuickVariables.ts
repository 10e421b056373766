import type { PrototypeKind } from '../../../session/builder/prototypeRequests';

/** A variable a message field offers as a chip: inserting it writes "%name%". */
export interface QuickVariable {
  readonly name: string;
  readonly label: string;
}

const quick = (name: string, label: string): QuickVariable => ({ name, label });

/** The chips of a message field, for a script of `host` running on `event`, in the order they are shown. */
export function quickVariables(host: PrototypeKind, event: string): QuickVariable[] {
  const self =
    host === 'mob'
      ? [quick('self.name', "this creature's name")]
      : host === 'obj'
        ? [quick('self.name', "this item's name")]
        : [];
  return [
    quick('actor.name', "player's name"),
    quick('actor.level', "player's level"),
    quick('actor.class', "player's class"),
    quick('actor.hit', "player's hit points"),
    quick('actor.gold', "player's coins"),
    ...self,
    quick('room.name', 'room name'),
    quick('time', 'game hour'),
    quick('random.6', 'random 1-6'),
    ...(event === 'command' || event === 'speech' ? [quick('arg', 'what they typed or said')] : []),
    ...(host === 'mob' && event === 'bribe' ? [quick('amount', 'coins given')] : []),
    ...(event === 'cast' ? [quick('spell', 'spell cast')] : []),
    ...(host === 'obj' && event === 'fight' ? [quick('victim.name', "opponent's name")] : []),
  ];
}
