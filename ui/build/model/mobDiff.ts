/** The ordered field edits that bring a saved mobile to its draft, up to its special procedures. */
import { edit, sameJson, scalarEdit, toggledFlags } from './diffText';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import type { FieldEdit, MobForgeRule, MobRecord } from './prototypeRecord';
import { chancePercent, knownBossSize } from '../loot/dropChances';
import { mobMythicDrops } from '../loot/mythicDrops';

/** A size the game reports outside the known four is shown as unknown and never sent back. */
const isSendableBossSize = (size: number | null | undefined): boolean =>
  size === null || size === undefined || size === 0 || knownBossSize(size);

function bossSizeEdits(saved: MobRecord, draft: MobRecord, meta: BuilderMeta): FieldEdit[] {
  if (meta.boss_size !== true || !isSendableBossSize(draft.bossSize)) return [];
  return scalarEdit('bosssize', 'recommended group size', saved.bossSize ?? 0, draft.bossSize ?? 0);
}

const nameAt = (names: unknown, index: number, fallback: string): string => {
  const name = Array.isArray(names) && index > 0 ? names[index - 1] : undefined;
  return typeof name === 'string' && name !== '' ? name : fallback;
};

const forgeParts = (rule: MobForgeRule | null) =>
  rule && { tier: rule.tier, chance: rule.chance, theme: rule.theme, bias: rule.bias, cap: rule.cap };

function forgeEdits(saved: MobRecord, draft: MobRecord, meta: BuilderMeta): FieldEdit[] {
  const rule = draft.forge;
  if (sameJson(forgeParts(saved.forge), forgeParts(rule))) return [];
  const value = rule
    ? [
        nameAt(meta.forge_brackets, rule.tier, 'auto'),
        `${chancePercent(rule.chance)}%`,
        nameAt(meta.forge_themes, rule.theme, 'zone'),
        String(rule.bias),
        String(rule.cap),
      ].join(' ')
    : 'off';
  return [edit('forge', value, 'forge rule')];
}

function mythicDropEdits(saved: MobRecord, draft: MobRecord, meta: BuilderMeta): FieldEdit[] {
  const compared = (mob: MobRecord) =>
    mobMythicDrops(mob).map((drop) => ({
      source: drop.source,
      chance: drop.configuredChance ?? drop.chance,
      override: drop.override,
    }));
  if (sameJson(compared(saved), compared(draft))) return [];
  const drops = mobMythicDrops(draft);
  let value: string;
  if (drops.length === 0) value = 'off';
  else if (meta.mythic_multiple === true)
    value = `set ${drops
      .map((drop) => {
        const chance = chancePercent(drop.configuredChance ?? drop.chance);
        const follows = meta.boss_size === true && drop.override === false ? ' default' : '';
        return `${drop.source} ${chance}${follows}`;
      })
      .join('; ')}`;
  else value = `${drops[0].source} ${chancePercent(drops[0].chance)}%`;
  return [edit('mythic', value, 'named Mythic drops')];
}

const NUMBER_FIELDS = ['level', 'alignment', 'gold', 'exp', 'armor', 'hitroll', 'position', 'sex'] as const;

export function mobEdits(saved: MobRecord, draft: MobRecord, meta: BuilderMeta): FieldEdit[] {
  const dice = (field: 'hitdice' | 'damdice', label: string) =>
    scalarEdit(field, label, saved[field].join(' '), draft[field].join(' '));
  return [
    ...bossSizeEdits(saved, draft, meta),
    ...(['keywords', 'short', 'long', 'description'] as const).flatMap((field) =>
      scalarEdit(field, field, saved[field], draft[field]),
    ),
    ...NUMBER_FIELDS.flatMap((field) => scalarEdit(field, field, saved[field], draft[field])),
    ...(draft.defaultPosition === undefined
      ? []
      : scalarEdit(
          'default_position',
          'default position',
          saved.defaultPosition ?? saved.position,
          draft.defaultPosition,
        )),
    ...dice('hitdice', 'hit dice'),
    ...dice('damdice', 'damage dice'),
    ...toggledFlags(saved.flags, draft.flags).map((flag) => edit('action', flag, `flag ${flag}`)),
    ...toggledFlags(saved.affects, draft.affects).map((name) => edit('affect', name, `affect ${name}`)),
    ...forgeEdits(saved, draft, meta),
    ...mythicDropEdits(saved, draft, meta),
  ];
}
