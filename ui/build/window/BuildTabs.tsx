import { isKindTab, tabLabels, tabOrder, ZONE_COMMANDS_TIP, type BuildTab } from './buildViews';

export interface BuildTabsProps {
  /** The tab of the list or view shown. */
  readonly selected: BuildTab;
  /** "All zones" is chosen: Zone commands need one zone. */
  readonly allZones: boolean;
  readonly busy: boolean;
  readonly onTab: (tab: BuildTab) => void;
}

/**
 * The Build window's tab strip: the kinds of prototype and the views beside them. The views that take the
 * whole window (Help, Scripts, Assemblies) show it above their own list, so the strip is the one way between
 * them all.
 */
export function BuildTabs({ selected, allZones, busy, onTab }: BuildTabsProps) {
  return (
    <div role="tablist" aria-label="What to edit" className="build-tabs">
      {tabOrder.map((tab) => (
        <button
          type="button"
          role="tab"
          key={tab}
          aria-selected={tab === selected}
          title={tab === 'zoneCommands' ? ZONE_COMMANDS_TIP : undefined}
          disabled={busy || (tab === 'zoneCommands' && allZones)}
          className={isKindTab(tab) ? undefined : 'build-view-tab'}
          onClick={() => tab !== selected && onTab(tab)}
        >
          {tabLabels[tab]}
        </button>
      ))}
    </div>
  );
}
