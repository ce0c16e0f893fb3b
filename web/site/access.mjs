// The accessibility layer: the canvas is invisible to screen readers, so the game's controls and
// texts of the views in front are mirrored here as DOM elements with ARIA roles, names and states,
// in the game's drawing order, each placed over what it mirrors. Messages the game announces go to
// the live region. Activating a mirrored control (click, Enter, Space) does what a click does.
const ROLES = new Set(['button', 'checkbox', 'radio', 'textbox', 'group']);

export class AccessLayer {
  constructor(root, live) {
    this.root = root;
    this.live = live;
    this.elements = new Map(); // node path -> element
  }

  update(state) {
    const canvas = document.getElementById('first-term-canvas');
    const scale = canvas.width > 0 ? canvas.clientWidth / canvas.width : 1;
    const wanted = new Map();
    for (const control of state.controls || []) {
      if (ROLES.has(control.role)) wanted.set(control.id, {kind: 'control', ...control});
    }
    for (const text of state.texts || []) wanted.set(text.id, {kind: 'text', ...text});

    for (const [id, element] of this.elements) {
      if (!wanted.has(id)) {
        element.remove();
        this.elements.delete(id);
      }
    }
    let previous = null;
    for (const [id, item] of wanted) {
      let element = this.elements.get(id);
      if (!element || element.dataset.kind !== item.kind + ':' + item.role) {
        if (element) element.remove();
        element = this.create(id, item);
        this.elements.set(id, element);
      }
      this.describe(element, item);
      element.style.left = item.x * scale + 'px';
      element.style.top = item.y * scale + 'px';
      element.style.width = item.w * scale + 'px';
      element.style.height = item.h * scale + 'px';
      // Focus order follows the game's order; moving a focused element would lose its focus.
      const next = previous ? previous.nextSibling : this.root.firstChild;
      if (next !== element && document.activeElement !== element) {
        this.root.insertBefore(element, next);
      }
      previous = element;
    }
    for (const message of state.announce || []) this.announce(message);
  }

  create(id, item) {
    const element = document.createElement(item.kind === 'text' ? 'p' : 'div');
    element.dataset.id = id;
    element.dataset.kind = item.kind + ':' + item.role;
    if (item.kind === 'control') {
      element.setAttribute('role', item.role);
      element.tabIndex = 0;
      const activate = (event) => {
        event.preventDefault();
        window.Module.ccall('ft_access_activate', 'number', ['string'], [id]);
      };
      element.addEventListener('click', activate);
      element.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') activate(event);
      });
    }
    return element;
  }

  describe(element, item) {
    if (item.kind === 'text') {
      if (element.textContent !== item.text) element.textContent = item.text;
      return;
    }
    element.setAttribute('aria-label', item.name);
    if (item.disabled) element.setAttribute('aria-disabled', 'true');
    else element.removeAttribute('aria-disabled');
    if (item.role === 'checkbox' || item.role === 'radio') {
      element.setAttribute('aria-checked', item.checked ? 'true' : 'false');
    }
    if (item.role === 'textbox') element.setAttribute('aria-valuetext', item.value || '');
  }

  announce(message) {
    // A fresh node, so the same words said twice are read twice.
    const line = document.createElement('p');
    line.textContent = message;
    this.live.appendChild(line);
    while (this.live.childNodes.length > 5) this.live.removeChild(this.live.firstChild);
  }
}
