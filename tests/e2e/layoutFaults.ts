// What is overlapping or cut off in the main window, as a page script both the browser and the desktop
// tests run: the window's rows (toolbar, bars, stage, docked chat) must lie inside the viewport without
// covering each other, and so must the toolbar's visible items; the empty stage must fit its area; the
// toolbar, the stage and the rows of view and section buttons must not be cut off at the side. The script's
// value is the list of faults, empty when there are none.
export const layoutFaultsScript = `
  const faults = [];
  const shown = (element) => {
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
  };
  const name = (element) =>
    element.tagName.toLowerCase() + '.' + [...element.classList].join('.') +
    (element.textContent ? ' "' + element.textContent.slice(0, 24) + '"' : '');
  const inside = (element) => {
    const box = element.getBoundingClientRect();
    if (box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5)
      faults.push(name(element) + ' leaves the viewport: ' + JSON.stringify(box));
  };
  const apart = (elements) => {
    for (let i = 0; i < elements.length; i++)
      for (let j = i + 1; j < elements.length; j++) {
        const a = elements[i].getBoundingClientRect();
        const b = elements[j].getBoundingClientRect();
        const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        const down = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (across > 0.5 && down > 0.5) faults.push(name(elements[i]) + ' overlaps ' + name(elements[j]));
      }
  };
  const root = document.querySelector('.app');
  if (!root) return ['no main window'];
  const rows = [...root.children].filter((child) => shown(child) && getComputedStyle(child).position !== 'fixed');
  rows.forEach(inside);
  apart(rows);
  const items = [...(document.querySelector('#client-toolbar')?.children ?? [])].filter(
    (item) => shown(item) && !item.classList.contains('toolbar-gap'),
  );
  items.forEach(inside);
  apart(items);
  for (const content of document.querySelectorAll('.stage-empty')) {
    const box = content.getBoundingClientRect();
    const area = content.parentElement.getBoundingClientRect();
    if (box.top < area.top - 0.5 || box.bottom > area.bottom + 0.5) faults.push(name(content) + ' is cut off');
  }
  for (const scroller of document.querySelectorAll('#client-toolbar, .stage, .side-panel-head, .mobile-views'))
    if (scroller.scrollWidth > scroller.clientWidth + 1) faults.push(name(scroller) + ' is cut off at the side');
  return faults;
`;

// The side panel's sections whose content does not fit their box, so that they scroll (and, in WebKitGTK,
// flash an overlay scrollbar): each as its label and the two heights. A screen with little to show, the
// first one above all, should list none.
export const scrollingSectionsScript = `
  return [...document.querySelectorAll('.side-panel .dock')].flatMap((section) => {
    const body = section.querySelector('.dock-body');
    if (!body || body.scrollHeight <= body.clientHeight) return [];
    return [section.getAttribute('aria-label') + ' holds ' + body.scrollHeight + ' px in ' + body.clientHeight];
  });
`;
