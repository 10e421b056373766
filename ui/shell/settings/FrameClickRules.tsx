/**
 * The two rule lists of the frame settings: what a click on a missing buff sends, and what a click on a
 * party or enemy frame sends. Rows can be edited, moved and removed; the lists are kept in the given order.
 */
import { moveItem, replaceItem } from '../../automation/profiles/profileEditing';
import type { BuffClick, ClickRule, FramesSettings, MouseButtonName } from '../../character/framesSettings';
import { ActorSelect } from './ActorSelect';
import {
  clickRuleLabel,
  newBuffClick,
  newClickRule,
  offeredClickBuffs,
  withClickBuff,
} from './frameSettingsEditing';
import { CheckRow, Hint, SettingsGroup } from './settingsControls';

interface RulesProps {
  readonly settings: FramesSettings;
  readonly characterNames: readonly string[];
  readonly onChange: (settings: FramesSettings) => void;
}

function ButtonSelect({
  value,
  words,
  onChange,
}: {
  readonly value: MouseButtonName;
  readonly words: Readonly<Record<MouseButtonName, string>>;
  readonly onChange: (button: MouseButtonName) => void;
}) {
  return (
    <select
      aria-label="Mouse button"
      value={value}
      onChange={(event) => onChange(event.target.value as MouseButtonName)}
    >
      {(['left', 'right', 'middle'] as const).map((button) => (
        <option key={button} value={button}>
          {words[button]}
        </option>
      ))}
    </select>
  );
}

/** "↑", "↓" and "✕" of one row. */
function RowTools({
  index,
  count,
  onMove,
  onRemove,
}: {
  readonly index: number;
  readonly count: number;
  readonly onMove: (direction: -1 | 1) => void;
  readonly onRemove: () => void;
}) {
  return (
    <span className="rule-tools">
      <button
        type="button"
        aria-label="Move up"
        title="Move up"
        disabled={index === 0}
        onClick={() => onMove(-1)}
      >
        ↑
      </button>
      <button
        type="button"
        aria-label="Move down"
        title="Move down"
        disabled={index === count - 1}
        onClick={() => onMove(1)}
      >
        ↓
      </button>
      <button type="button" aria-label="Remove this rule" title="Remove this rule" onClick={onRemove}>
        ✕
      </button>
    </span>
  );
}

export function BuffClickRules({ settings, characterNames, onChange }: RulesProps) {
  const clicks = settings.buffClicks;
  const offered = offeredClickBuffs(settings);
  const setClicks = (buffClicks: readonly BuffClick[]) => onChange({ ...settings, buffClicks });
  const edit = (click: BuffClick) => setClicks(replaceItem(clicks, click));
  return (
    <SettingsGroup title="Clicking a missing buff">
      <Hint>
        A left click on a missing buff casts it from the character best able to: Sanctuary goes to a cleric
        first, then to whoever else knows it. In a command, %t stands for the group member's name. When
        several rules name the same buff and button, the first logged-in caster is used.
      </Hint>
      {clicks.map((click, index) => (
        <div key={click.id} className="rule-row">
          <span>When I</span>
          <ButtonSelect
            value={click.button}
            words={{ left: 'left click', right: 'right click', middle: 'middle click' }}
            onChange={(button) => edit({ ...click, button })}
          />
          <span>a missing</span>
          <select
            aria-label="Buff"
            value={click.buff}
            onChange={(event) => edit(withClickBuff(click, event.target.value))}
          >
            {offered.map((buff) => (
              <option key={buff} value={buff}>
                {buff}
              </option>
            ))}
          </select>
          <span>have</span>
          <ActorSelect
            label="Who casts it"
            value={click.actor}
            names={characterNames}
            onChange={(actor) => edit({ ...click, actor })}
          />
          <span>send</span>
          <input
            type="text"
            className="rule-command"
            aria-label="Command"
            placeholder="cast 'bless' %t"
            value={click.command}
            onChange={(event) => edit({ ...click, command: event.target.value })}
          />
          <RowTools
            index={index}
            count={clicks.length}
            onMove={(direction) => setClicks(moveItem(clicks, index, direction))}
            onRemove={() => setClicks(clicks.filter((each) => each.id !== click.id))}
          />
        </div>
      ))}
      <div>
        <button type="button" onClick={() => setClicks([...clicks, newBuffClick(settings, Date.now())])}>
          Add a buff rule
        </button>
      </div>
    </SettingsGroup>
  );
}

const lineCount = (text: string) => Math.max(1, text.split('\n').length);

export function ClickRules({ settings, characterNames, onChange }: RulesProps) {
  const rules = settings.rules;
  const setRules = (next: readonly ClickRule[]) => onChange({ ...settings, rules: next });
  const edit = (rule: ClickRule) => setRules(replaceItem(rules, rule));
  return (
    <SettingsGroup title="Click rules">
      <Hint>
        In the commands, %t is the group member&apos;s name or the word that targets that mobile (such as
        2.guard). Write one command per line; a line &quot;#wait 300&quot; pauses for 300 ms. The commands are
        typed in the acting character&apos;s window.
      </Hint>
      {rules.map((rule, index) => (
        <div key={rule.id} className="rule-block">
          <div className="rule-row">
            <select
              aria-label="Frame"
              value={rule.area}
              onChange={(event) =>
                edit({ ...rule, area: event.target.value === 'enemy' ? 'enemy' : 'party' })
              }
            >
              <option value="party">Party frame</option>
              <option value="enemy">Enemy frame</option>
            </select>
            <CheckRow label="Shift" checked={rule.shift} onChange={(shift) => edit({ ...rule, shift })} />
            <CheckRow label="Ctrl/Cmd" checked={rule.ctrl} onChange={(ctrl) => edit({ ...rule, ctrl })} />
            <CheckRow label="Alt" checked={rule.alt} onChange={(alt) => edit({ ...rule, alt })} />
            <ButtonSelect
              value={rule.button}
              words={{ left: 'Left click', right: 'Right click', middle: 'Middle click' }}
              onChange={(button) => edit({ ...rule, button })}
            />
            <ActorSelect
              label="Who acts"
              value={rule.actor}
              names={characterNames}
              onChange={(actor) => edit({ ...rule, actor })}
            />
            <RowTools
              index={index}
              count={rules.length}
              onMove={(direction) => setRules(moveItem(rules, index, direction))}
              onRemove={() => setRules(rules.filter((each) => each.id !== rule.id))}
            />
          </div>
          <textarea
            className="rule-commands"
            aria-label={`Commands for ${clickRuleLabel(rule)}`}
            rows={lineCount(rule.command)}
            placeholder={"cast 'heal' %t\n(one command per line)"}
            value={rule.command}
            onChange={(event) => edit({ ...rule, command: event.target.value })}
          />
        </div>
      ))}
      <div>
        <button type="button" onClick={() => setRules([...rules, newClickRule(settings, Date.now())])}>
          Add a rule
        </button>
      </div>
    </SettingsGroup>
  );
}
