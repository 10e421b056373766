import type { ReactNode } from 'react';
import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { NumberInput } from '../../../components/NumberInput';
import { FormField } from '../../forms/fields/FormField';
import { PrototypePicker } from '../../forms/PrototypePicker';
import { guidedWord } from './compileGuided';
import {
  directions,
  doorActions,
  guidedConditionLabels,
  guidedStepLabels,
  type GuidedStep,
} from './guidedKinds';
import { GuidedTextField } from './GuidedTextField';
import type { QuickVariable } from './guidedQuickVariables';

/** The prototypes of the builder's zone, offered by the item and creature pickers while the Library has none. */
export interface GuidedZoneRows {
  readonly zone: number | null;
  readonly objects: readonly (readonly [vnum: number, name: string])[];
  readonly mobiles: readonly (readonly [vnum: number, name: string])[];
}

export interface GuidedStepFieldsProps {
  readonly step: GuidedStep;
  readonly onChange: (step: GuidedStep) => void;
  readonly host: PrototypeKind;
  readonly variables: readonly QuickVariable[];
  readonly rows: GuidedZoneRows;
  readonly disabled?: boolean;
}

const messagePlaceholders: Readonly<Record<string, string>> = {
  tell: 'The ground rumbles beneath your feet.',
  room: 'A cold wind sweeps through the room.',
  others: '%actor.name% looks around, startled.',
};

const lightningHint =
  "Hits the wielder's current opponent and credits the wielder's damage, XP and loot. Uses electrical defenses and arena rules. This step rolls its own chance; keep the event chance at 100% so cooldowns count every round.";

function loadHint(to: string, host: PrototypeKind): string {
  if (to === 'here')
    return host === 'mob'
      ? `The creature carries it. To have it hand the item over with a give, use "${guidedStepLabels.giveObj}" instead.`
      : 'It appears on the ground for anyone to take.';
  return "If they can't carry it (too heavy, hands full, or not something you can pick up), it lands at their feet.";
}

interface NumberFieldProps {
  readonly label: string;
  readonly value: number;
  readonly min: number;
  readonly max?: number;
  readonly onChange: (value: number) => void;
  readonly disabled?: boolean;
  readonly placeholder?: string;
}

export const NumberField = ({
  label,
  value,
  min,
  max,
  onChange,
  disabled,
  placeholder,
}: NumberFieldProps) => (
  <FormField label={label}>
    <NumberInput
      value={value}
      min={min}
      max={max}
      step={1}
      placeholder={placeholder}
      disabled={disabled}
      onValueChange={onChange}
    />
  </FormField>
);

export const Hint = ({ children }: { readonly children: ReactNode }) => (
  <p className="form-hint form-field--wide">{children}</p>
);

/** The fields of one step of the "Then" or "Otherwise…" card, with the hints that explain them. */
export function GuidedStepFields({ step, onChange, host, variables, rows, disabled }: GuidedStepFieldsProps) {
  const set = (patch: Partial<Record<string, string | number>>) =>
    onChange({ ...step, ...patch } as GuidedStep);
  const text = (
    label: string,
    value: string,
    field: string,
    placeholder: string,
    chips = true,
    max = 500,
  ) => (
    <GuidedTextField
      label={label}
      value={value}
      maxLength={max}
      placeholder={placeholder}
      variables={chips ? variables : []}
      disabled={disabled}
      onChange={(changed) => set({ [field]: changed })}
    />
  );
  const number = (
    label: string,
    value: number,
    field: string,
    min: number,
    max?: number,
    placeholder?: string,
  ) => (
    <NumberField
      label={label}
      value={value}
      min={min}
      max={max}
      placeholder={placeholder}
      disabled={disabled}
      onChange={(changed) => set({ [field]: changed })}
    />
  );
  const picker = (
    kind: 'item' | 'mob',
    label: string,
    vnum: number,
    onPick: (vnum: number, keywords: string) => void,
  ) => (
    <PrototypePicker
      kind={kind}
      label={label}
      value={vnum > 0 ? vnum : null}
      zone={rows.zone}
      fallback={kind === 'item' ? rows.objects : rows.mobiles}
      disabled={disabled}
      onPick={onPick}
    />
  );

  switch (step.kind) {
    case 'tell':
    case 'room':
    case 'others':
      return text('Message', step.text, 'text', messagePlaceholders[step.kind]);
    case 'say':
      return text('What it says', step.text, 'text', 'Welcome, traveller!');
    case 'emote':
      return text('What it does', step.text, 'text', 'bows deeply.');
    case 'zoneEcho':
      return text('Message for the whole zone', step.text, 'text', 'A horn sounds across the valley.');
    case 'log':
      return text(
        'Note (only builders see it, under Runtime errors)',
        step.text,
        'text',
        'lever pulled by %actor.name% at level %actor.level%',
      );
    case 'loadObj':
      return (
        <>
          {picker('item', 'Item', step.vnum, (vnum) => set({ vnum }))}
          <FormField label="Put it">
            <select value={step.to} disabled={disabled} onChange={(event) => set({ to: event.target.value })}>
              <option value="here">{host === 'mob' ? "In this creature's hands" : 'On the floor'}</option>
              <option value="player">In the hands of the player who set it off</option>
              <option value="creature">In the hands of a creature in the room</option>
            </select>
          </FormField>
          {step.to === 'creature' &&
            text("A word from the creature's name", step.who, 'who', 'guard', false, 40)}
          <Hint>{loadHint(step.to, host)}</Hint>
          {step.to === 'creature' && (
            <Hint>
              The first creature in the room that answers to it gets the item, like one you loaded in an
              earlier step.
            </Hint>
          )}
        </>
      );
    case 'giveObj':
      return (
        <>
          {picker('item', 'Item', step.vnum, (vnum, keywords) =>
            set({ vnum, keyword: guidedWord(keywords) }),
          )}
          {text('A word from its name', step.keyword, 'keyword', 'sword', false, 40)}
          <Hint>Used to hand it over, like &quot;give sword&quot;.</Hint>
        </>
      );
    case 'loadMob':
      return picker('mob', 'Creature', step.vnum, (vnum) => set({ vnum }));
    case 'wait':
      return number('Seconds', step.seconds, 'seconds', 1, 600);
    case 'heal':
    case 'hurt':
      return number('Hit points', step.amount, 'amount', 1, 10_000);
    case 'cast':
      return (
        <>
          {text('Spell', step.spell, 'spell', 'armor', false, 60)}
          {number('Caster level', step.level, 'level', 1, 39)}
          <Hint>Single-target spells only, like armor, bless, cure wounds.</Hint>
        </>
      );
    case 'weaponLightning':
      return (
        <>
          <Hint>{lightningHint}</Hint>
          {number('Minimum damage', step.minimum, 'minimum', 1, 500)}
          {number('Maximum damage', step.maximum, 'maximum', 1, 500)}
          {number('Lightning chance (%)', step.chance, 'chance', 1, 100)}
          {number('Full rounds to skip after firing', step.cooldown, 'cooldown', 0, 20)}
          <Hint>
            A value of 3 skips the next three rounds, then starts rolling again. Each weapon tracks its own
            cooldown.
          </Hint>
          {text('Message to the wielder', step.wielderMessage, 'wielderMessage', '')}
          {text('Message to everyone else', step.roomMessage, 'roomMessage', '')}
          <Hint>
            Use %weapon_foe_name% for the opponent, including on a killing blow. @C is bright cyan, @W is
            white and @n restores normal color. Messages describe the discharge; defenses can absorb its
            damage.
          </Hint>
        </>
      );
    case 'door':
      return (
        <>
          <FormField label="Door">
            <select
              value={step.direction}
              disabled={disabled}
              onChange={(event) => set({ direction: event.target.value })}
            >
              {directions.map((direction) => (
                <option key={direction}>{direction}</option>
              ))}
            </select>
          </FormField>
          <FormField label="Do">
            <select
              value={step.action}
              disabled={disabled}
              onChange={(event) => set({ action: event.target.value })}
            >
              {doorActions.map((action) => (
                <option key={action}>{action}</option>
              ))}
            </select>
          </FormField>
          <Hint>The door must already exist in this room.</Hint>
        </>
      );
    case 'purgeObj':
      return (
        <>
          {text("A word from the item's name", step.keyword, 'keyword', 'chest', false, 40)}
          <Hint>Removes the first matching item in the room (never a player).</Hint>
        </>
      );
    case 'teleport':
      return (
        <>
          {number('Room number', step.room, 'room', 1, undefined, '3001')}
          <Hint>Moving players needs a script published by an implementor.</Hint>
        </>
      );
    case 'markDone':
      return (
        <>
          {text('Remember as', step.flag, 'flag', 'done', false, 30)}
          <Hint>{`Pair it with "${guidedConditionLabels.firstTime}" using the same name. Saved per player, per zone.`}</Hint>
        </>
      );
    case 'custom':
      return (
        <>
          {text('Script line', step.line, 'line', 'zoneecho The bells toll.', false)}
          <Hint>Any game-script command, written as in Advanced.</Hint>
        </>
      );
  }
}
